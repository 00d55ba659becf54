/*
 * Turns whatever escapes a command into an error message, so that a throw ends the command and not
 * the program. The guard captures the exception, and it is put into words by rethrowing it among
 * typed handlers.
 */
#include "editing/CommandGuard.h"

#include "resources/Strings.h"
#include "xml/Document.h"

#include <new>

namespace quorvel::editing {

namespace {

QString describe(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const xml::XmlError& error) {
        // std::bad_alloc is itself a std::exception, so its handler must stay above the general
        // one, or its own text would never be used.
        return error.message();
    } catch (const std::bad_alloc&) {
        return text(Str::OutOfMemory);
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return text(Str::UnknownFailure);
    }
}

}  // namespace

QString failureText(const std::exception_ptr& failure)
{
    const QString description = describe(failure);
    return description.isEmpty() ? text(Str::UnknownFailure) : description;
}

bool runCommand(Prompts& prompts, const std::function<void()>& command) noexcept
{
    try {
        command();
        return true;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Building the texts can throw as well, and an exception leaving this noexcept function
        // would end the program through std::terminate.
        try {
            prompts.showInfo(text(Str::CommandErrorTitle),
                             text(Str::CommandErrorText) + text(Str::FailureReason).arg(failureText(failure)),
                             text(Str::ButtonOk), DialogIcon::Error);
        } catch (...) {
            // Nothing is left to tell the user with; the program goes on.
        }
        return false;
    }
}

}  // namespace quorvel::editing
