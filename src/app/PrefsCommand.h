#pragma once
// `railsite prefs list|get|set|delete|clear`: reads and edits the preference file from the shell.
#include <iosfwd>
#include <string>
#include <vector>

namespace railsite {

/// Runs one prefs verb on `<dataDir>/prefs.sqlite`. `args` are the words after `prefs` (a leading
/// "prefs" is skipped too). Output on `out` (list: `key<TAB>type<TAB>value` sorted by key; get: the
/// value); a one-line reason on `err`. Returns 0 on success, 1 on failure, 2 on bad usage.
int RunPrefsCommand(const std::string& dataDir, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace railsite
