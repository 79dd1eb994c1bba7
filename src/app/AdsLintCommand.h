#pragma once
// `railsite ads-lint FILE`: applies an ad settings document exactly as the game would and says what
// came of it, for publishers checking a document before they put it on the settings server.
#include <iosfwd>
#include <string>

namespace railsite {

/// Reports on `out` where application would stop and why (with line numbers), what each event
/// resolves to, the failure order, the identifiers and the dialogs; a one-line reason on `err` when
/// the file cannot be read. Returns 0 when the whole document applies, 1 when it would stop, 2
/// when the file is unreadable or not XML.
int RunAdsLintCommand(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace railsite
