#pragma once

#include "editing/Prompts.h"

#include <QString>

#include <exception>
#include <functional>

namespace quorvel::editing {

/// The text that describes \a failure in a message: the file layer's or the
/// reader's own message, "not enough memory" for an exhausted heap, the
/// description of any other standard exception, and a general text for
/// anything else. Never empty.
QString failureText(const std::exception_ptr& failure);

/// Runs one command. Whatever escapes \a command becomes the "Command Error"
/// message with the failure's text, shown through \a prompts, and the program
/// goes on; the commands that have a message of their own for their failures
/// show it themselves. Never throws: when even the message cannot be shown,
/// the failure is dropped. Returns whether the command ran to its end.
bool runCommand(Prompts& prompts, const std::function<void()>& command) noexcept;

}  // namespace quorvel::editing
