#include "script/dbScript.h"

#include "app/state/ProjectFiles.h"
#include "forms/TAForm.h"
#include "platform/vcl/Dialogs.h"
#include "script/SharedEngine.h"
#include "script/functions/ScriptFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fstream>
#include <sstream>

namespace zentra {

namespace {

std::u16string u16(const QString& s) { return s.toStdU16String(); }

void showScriptError(const pascal::RuntimeError& e)
{
    vcl::messageBox(appState().hostForm, scriptErrorText(e), QStringLiteral("Error"), vcl::MsgButtons::Ok,
                    vcl::MsgIcon::Error);
}

} // namespace

TScript::TScript() : bridge_(engine_, showScriptError)
{
    engine_.setParent(&sharedScriptEngine());
}
TScript::~TScript() = default;

QString scriptErrorText(const pascal::RuntimeError& e)
{
    QString text = QString::fromStdString(e.what());
    if (e.pos.line > 0)
        text += QStringLiteral(" at %1:%2").arg(e.pos.line).arg(e.pos.col);
    return text;
}

void registerScriptInterface(pascal::Engine& engine, ScriptBridge& bridge)
{
    bridge.registerComponentModel();
    registerScriptFunctions(engine, bridge);
}

void TScript::RunScript()
{
    engine_.clear();
    compileFailed_ = mainBlockFailed_ = false;
    registerScriptInterface(engine_, bridge_);
    for (forms::TAForm* form : forms_)
        bridge_.addForm(form);

    const QString scriptFolder = projectFile(QStringLiteral("Script"));
    if (QFileInfo(scriptFolder).isDir())
        engine_.includePath().push_back(u16(scriptFolder + QLatin1Char('/')));

    const QString source = projectFile(QStringLiteral("Script/script.pas"));
    const QString compiled = projectFile(QStringLiteral("Script/script.dcu"));
    const bool haveSource = QFileInfo::exists(source);
    if (haveSource) {
        QFile f(source);
        if (!f.open(QIODevice::ReadOnly)) {
            vcl::messageBox(appState().hostForm, QStringLiteral("Cannot read %1: %2").arg(source, f.errorString()),
                            QStringLiteral("Script error"), vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
            compileFailed_ = true;
            return;
        }
        QByteArray text = f.readAll();
        if (text.startsWith("\xEF\xBB\xBF"))
            text.remove(0, 3);
        engine_.lines() = u16(QString::fromUtf8(text));
    } else if (QFileInfo::exists(compiled)) {
        engine_.lines() = u"begin end.";
    } else {
        return;
    }

    engine_.syntaxType = u"PascalScript";
    bool ok = engine_.compile();
    if (ok && !haveSource) {
        std::ifstream in(compiled.toStdString(), std::ios::binary);
        ok = in && engine_.loadCompiled(in);
    }
    if (!ok) {
        compileFailed_ = true;
        const QString message = QString::fromStdString(engine_.errorMsg());
        const QString position = QString::fromStdString(engine_.errorPos());
        if (onCompileError)
            onCompileError(message, position);
        vcl::messageBox(appState().hostForm, message + QStringLiteral(" at ") + position, QStringLiteral("Script error"),
                        vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
        return;
    }

    if (appState().debugRun && haveSource) {
        std::ofstream out(compiled.toStdString(), std::ios::binary | std::ios::trunc);
        if (out)
            engine_.saveCompiled(out);
        if (!out)
            vcl::messageBox(appState().hostForm, QStringLiteral("Cannot write %1").arg(compiled),
                            QStringLiteral("Script error"), vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
    }

    try {
        engine_.execute();
    } catch (const pascal::RuntimeError& e) {
        mainBlockFailed_ = true;
        showScriptError(e);
    }
}

bool TScript::hasRoutine(const QString& name) const
{
    return loaded() && engine_.hasRoutine(u16(name));
}

QVariant TScript::callFunction(const QString& name, QVariantList& args)
{
    lastCallFailed_ = false;
    if (!hasRoutine(name))
        return {};
    std::vector<pascal::Value> values;
    values.reserve(args.size());
    for (const QVariant& a : args)
        values.push_back(bridge_.toValue(a));
    QVariant result;
    try {
        result = bridge_.toVariant(engine_.callFunction1(u16(name), values));
    } catch (const pascal::RuntimeError& e) {
        lastCallFailed_ = true;
        showScriptError(e);
        return {};
    }
    for (int i = 0; i < args.size() && i < static_cast<int>(values.size()); ++i)
        args[i] = bridge_.toVariant(values[i]);
    return result;
}

} // namespace zentra
