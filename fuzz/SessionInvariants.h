#pragma once

#include <QString>

namespace quorvel::editing {
class Session;
}

/// What must hold for a session between any two commands. Each returns what
/// is wrong, or a null string.
namespace quorvel::fuzz {

/// The survey and the two lists agree: every entry refers to a live element
/// of the open survey, one site entry per site element, the page list holds
/// exactly the pages of the selected site, selections are in range, and the
/// detail panel shows something exactly while a page is selected.
QString sessionStateFailure(const editing::Session& session);

/// Right after a completion check: every entry starts with the mark its
/// element deserves for the session's target, once.
QString entryMarkFailure(const editing::Session& session);

/// The file at \a path, just saved, read back into the same tree as the
/// open survey's.
QString savedSurveyFailure(const editing::Session& session, const QString& path);

}  // namespace quorvel::fuzz
