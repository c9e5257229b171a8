#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>
#include <cstdio>

namespace vcl {

namespace {

bool g_headless = false;
MessageInterceptor g_interceptor;

QMessageBox::StandardButton toQt(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons buttonsOf(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MsgResult fromQt(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Ok;
    }
}

// The first button of a box is its default, as with the Windows message box.
MsgResult firstButton(MsgButtons b)
{
    return (b == MsgButtons::Ok || b == MsgButtons::OkCancel) ? MsgResult::Ok : MsgResult::Yes;
}

} // namespace

MsgResult messageBox(const MessageRequest& request)
{
    if (g_interceptor)
        return g_interceptor(request);
    if (g_headless || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QString text = request.text;
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QTextStream(stderr) << "[" << request.caption << "] " << text << "\n";
        return request.defaultResult;
    }
    QMessageBox box(request.owner);
    box.setWindowTitle(request.caption);
    QString text = request.text;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);
    switch (request.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    box.setStandardButtons(buttonsOf(request.buttons));
    box.setDefaultButton(toQt(request.defaultResult));
    return fromQt(box.exec());
}

MsgResult messageBox(QWidget* owner, const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon)
{
    return messageBox(MessageRequest{owner, text, caption, buttons, icon, firstButton(buttons)});
}

void showMessage(const QString& text)
{
    messageBox(nullptr, text, QCoreApplication::applicationName(), MsgButtons::Ok, MsgIcon::None);
}

void setHeadless(bool headless) { g_headless = headless; }
bool isHeadless() { return g_headless; }

MessageInterceptor setMessageInterceptor(MessageInterceptor interceptor)
{
    MessageInterceptor previous = std::move(g_interceptor);
    g_interceptor = std::move(interceptor);
    return previous;
}

} // namespace vcl
