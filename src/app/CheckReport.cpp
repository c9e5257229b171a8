/*
 * Collects the problems of a headless check. begin installs a message-box interceptor that records
 * problem boxes and answers every box with its default result. add and addWarning flatten each
 * text to one line, and finish prints them and returns the exit code.
 */
#include "app/CheckReport.h"

#include "platform/vcl/Dialogs.h"
#include "script/ScriptBridge.h"

#include <QRegularExpression>
#include <QTextStream>

namespace zentra {

QString oneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return text.trimmed().replace(breaks, QStringLiteral(" / "));
}

void CheckReport::begin()
{
    vcl::setMessageInterceptor([this](const vcl::MessageRequest& request) {
        // Any box shown while no script code runs counts as a problem, whatever its icon.
        const bool problem = request.icon == vcl::MsgIcon::Error || request.icon == vcl::MsgIcon::Warning
                             || !scriptCodeRunning();
        if (problem)
            add(request.caption.isEmpty() ? request.text : request.caption + QStringLiteral(": ") + request.text);
        return request.defaultResult;
    });
}

void CheckReport::add(const QString& problem)
{
    problems_ << oneLine(problem);
}

void CheckReport::addWarning(const QString& warning)
{
    warnings_ << oneLine(warning);
}

int CheckReport::finish() const
{
    QTextStream out(stdout);
    for (const QString& p : problems_)
        out << p << "\n";
    for (const QString& w : warnings_)
        out << "Warning: " << w << "\n";
    // Only problems decide the exit code; warnings alone still give 0.
    return problems_.isEmpty() ? 0 : 1;
}

} // namespace zentra
