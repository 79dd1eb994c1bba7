/*
 * Logs the message once on Start and, with everyFrame set, on each Update with the frame count
 * appended; Reflect registers both fields and Write by name.
 */
#include "platform/core/LogMessage.h"

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"

namespace platform {

void LogMessage::Reflect(TypeBuilder<LogMessage>& b) {
    b.Field("message", &LogMessage::message).Field("everyFrame", &LogMessage::everyFrame);
    b.Method("Write", &LogMessage::Write);
}

void LogMessage::Start() { Write(); }

void LogMessage::Update() {
    if (everyFrame) Debug::Log(message + " " + std::to_string(Time::frameCount));
}

void LogMessage::Write() { Debug::Log(message); }

}  // namespace platform
