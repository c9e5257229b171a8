#include "script/dbScript.h"

#include "app/state/ProjectFiles.h"
#include "forms/TAForm.h"
#include "platform/vcl/Dialogs.h"
#include "script/ApplicationObject.h"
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

// Script files are UTF-8; a leading byte-order mark is skipped.
QString utf8Text(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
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
    registerApplicationObjects(engine_, bridge_, forms_.isEmpty() ? nullptr : forms_.first());
    std::vector<vcl::TComponent*> forms(forms_.begin(), forms_.end());
    forms.insert(forms.end(), dialogs_.begin(), dialogs_.end());
    bridge_.addForms(forms);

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
        engine_.lines() = u16(utf8Text(f.readAll()));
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
        const ScriptRunScope running;
        engine_.execute();
    } catch (const pascal::RuntimeError& e) {
        mainBlockFailed_ = true;
        showScriptError(e);
    }
}

QStringList TScript::compileErrors() const
{
    if (!compileFailed_)
        return {};
    QStringList errors;
    for (const pascal::Engine::CompileMessage& error : engine_.errors())
        errors << QStringLiteral("%1%2 at %3:%4")
                      .arg(error.file.empty() ? QString() : QString::fromStdString(error.file) + QStringLiteral(": "),
                           QString::fromStdString(error.message))
                      .arg(error.line)
                      .arg(error.col);
    if (errors.isEmpty())
        errors << QString::fromStdString(engine_.errorMsg()) + QStringLiteral(" at ")
                      + QString::fromStdString(engine_.errorPos());
    return errors;
}

bool TScript::hasRoutine(const QString& name) const
{
    return loaded() && engine_.hasRoutine(u16(name));
}

void TScript::finalizeUnits()
{
    try {
        const ScriptRunScope running;
        engine_.finalize();
    } catch (const pascal::RuntimeError& e) {
        showScriptError(e);
    }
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
        const ScriptRunScope running;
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
