#pragma once
// The one error every database failure is raised as: it carries the engine's
// own message text, so callers can show it to the user unchanged.
#include <QString>
#include <stdexcept>

namespace sql {

class SqlError : public std::runtime_error {
public:
    explicit SqlError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace sql
