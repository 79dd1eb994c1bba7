/*
 * Runs one command on the preference store in four stages: count the words, parse any new value,
 * open the store, then read or edit it. Usage errors return before the store is opened. Edits are
 * made on the open store and reported as done only if the final Save succeeds. The two reading
 * verbs return before that step and never save.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <variant>

#include "platform/core/Maths.h"
#include "platform/prefs/PrefsStore.h"

namespace railsite {
namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr const char* kUsageText =
    "usage: railsite prefs list | get KEY | set KEY int|float|string VALUE | delete KEY | clear";

// Text is the last case: std::get throws if the value holds none of the three types.
std::string ValueText(const platform::PrefValue& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return platform::FormatFloat(*f);
    return std::get<std::string>(value);
}

// Whole-text parse: trailing characters or an out-of-range number are rejected, not truncated.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars does not accept a leading plus, so it is skipped here. A lone "+" then
    // leaves an empty range and is rejected. "12x" fails because parsing stops before the end, and
    // 3000000000 fails as an int32_t because it is out of range.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && first != last;
}

// Returns the usage status so that a caller can report and leave in one statement.
int Usage(std::ostream& err, const std::string& reason) {
    err << reason << "; " << kUsageText << "\n";
    return kUsage;
}

}  // namespace

int RunPrefsCommand(const std::string& dataDir, const std::vector<std::string>& argsIn, std::ostream& out,
                    std::ostream& err) {
    // Copied because the leading word may be erased: "prefs get TotalCoins" becomes "get
    // TotalCoins". The verb below is a reference into this vector, which must not change after
    // that.
    std::vector<std::string> args = argsIn;
    if (!args.empty() && args[0] == "prefs") args.erase(args.begin());
    if (args.empty()) return Usage(err, "missing verb");

    const std::string& verb = args[0];
    // The exact word count, verb included: "get KEY" is 2 and "set KEY int 5" is 4. The checks on
    // it make the later args[1] to args[3] accesses valid.
    size_t wanted = 0;
    if (verb == "list" || verb == "clear") {
        wanted = 1;
    } else if (verb == "get" || verb == "delete") {
        wanted = 2;
    } else if (verb == "set") {
        wanted = 4;
    } else {
        return Usage(err, "unknown verb '" + verb + "'");
    }
    if (args.size() < wanted) return Usage(err, "missing arguments for '" + verb + "'");
    if (args.size() > wanted) return Usage(err, "too many arguments for '" + verb + "'");

    // Check the value before touching the file, so bad usage never creates or changes anything.
    platform::PrefValue newValue;
    if (verb == "set") {
        const std::string& type = args[2];
        const std::string& text = args[3];
        if (type == "int") {
            int32_t i = 0;
            if (!ParseNumber(text, i)) return Usage(err, "'" + text + "' is not a 32-bit int");
            newValue = i;
        } else if (type == "float") {
            float f = 0;
            // The parser accepts "inf" and "nan" as floats, so finiteness needs its own test.
            if (!ParseNumber(text, f) || !std::isfinite(f))
                return Usage(err, "'" + text + "' is not a finite float");
            newValue = f;
        } else if (type == "string") {
            newValue = text;
        } else {
            return Usage(err, "unknown type '" + type + "' (int, float or string)");
        }
    }

    platform::PrefsStore store;
    const bool writable = store.Open(dataDir);
    // A false result from Open stops only the verbs that edit; list and get carry on.
    const bool reads = verb == "list" || verb == "get";
    if (!writable && !reads) {
        err << "cannot write '" << store.FilePath() << "'\n";
        return kFailed;
    }

    if (verb == "list") {
        for (const auto& [key, value] : store.Entries())
            out << key << '\t' << platform::PrefTypeName(value) << '\t' << ValueText(value) << '\n';
        return 0;
    }
    if (verb == "get") {
        auto value = store.Get(args[1]);
        // An absent key is a failure with status 1, not bad usage, so a script can tell the two
        // apart.
        if (!value) {
            err << "no key '" << args[1] << "' in '" << store.FilePath() << "'\n";
            return kFailed;
        }
        out << ValueText(*value) << '\n';
        return 0;
    }
    if (verb == "set") {
        // The type held by newValue picks the setter, so the key is stored with the type named on
        // the command line.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    store.SetInt(args[1], v);
                else if constexpr (std::is_same_v<T, float>)
                    store.SetFloat(args[1], v);
                else
                    store.SetString(args[1], v);
            },
            newValue);
    } else if (verb == "delete") {
        store.DeleteKey(args[1]);
    } else {
        store.DeleteAll();
    }
    // The edits above are not checked one by one; the exit status rests on this call.
    if (!store.Save()) {
        err << "cannot write '" << store.FilePath() << "'\n";
        return kFailed;
    }
    return 0;
}

}  // namespace railsite
