#pragma once
// The one error every database failure is raised as: it carries the engine's
// own message text, so callers can show it to the user unchanged.
#include <QString>
#include <stdexcept>

namespace sql {

class SqlError : public std::runtime_error {
public:
    explicit SqlError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), message_(message), code_(code) {}
    const QString& message() const { return message_; }
    // The engine's error number, 0 when it gave none.
    int code() const { return code_; }

private:
    QString message_;
    int code_;
};

} // namespace sql
