#include "script/dbScript.h"

#include "app/state/ProjectFiles.h"
#include "platform/vcl/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fstream>
#include <sstream>

namespace zentra {

namespace {

std::u16string u16(const QString& s) { return s.toStdU16String(); }
QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }

} // namespace

TScript::TScript() = default;
TScript::~TScript() = default;

QString scriptErrorText(const pascal::RuntimeError& e)
{
    QString text = QString::fromStdString(e.what());
    if (e.pos.line > 0)
        text += QStringLiteral(" at %1:%2").arg(e.pos.line).arg(e.pos.col);
    return text;
}

void TScript::RunScript()
{
    engine_.clear();
    compileFailed_ = mainBlockFailed_ = false;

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
        vcl::messageBox(appState().hostForm, scriptErrorText(e), QStringLiteral("Error"), vcl::MsgButtons::Ok,
                        vcl::MsgIcon::Error);
    }
}

bool TScript::hasRoutine(const QString& name) const
{
    return loaded() && engine_.hasRoutine(u16(name));
}

pascal::Value TScript::toValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return pascal::Value::null();
    if (QObject* object = v.value<QObject*>()) {
        uint32_t handle = engine_.handles().find(object);
        return pascal::Value::object(handle ? handle : engine_.handles().add(object, nullptr));
    }
    switch (v.typeId()) {
    case QMetaType::Bool: return pascal::Value::boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return pascal::Value::integer(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return pascal::Value::real(v.toDouble());
    default: return pascal::Value::str(u16(v.toString()));
    }
}

QVariant TScript::toVariant(const pascal::Value& v) const
{
    switch (v.type) {
    case pascal::VT::Empty:
    case pascal::VT::Null: return {};
    case pascal::VT::Bool: return v.i != 0;
    case pascal::VT::Int: return static_cast<qlonglong>(v.i);
    case pascal::VT::Double:
    case pascal::VT::Date: return v.d;
    case pascal::VT::Currency: return static_cast<double>(v.i) / 10000.0;
    case pascal::VT::Object:
        return QVariant::fromValue(static_cast<QObject*>(engine_.handles().instance(static_cast<uint32_t>(v.i))));
    default: return qs(pascal::toStr(v));
    }
}

QVariant TScript::callFunction(const QString& name, QVariantList& args)
{
    if (!hasRoutine(name))
        return {};
    std::vector<pascal::Value> values;
    values.reserve(args.size());
    for (const QVariant& a : args)
        values.push_back(toValue(a));
    QVariant result;
    try {
        result = toVariant(engine_.callFunction1(u16(name), values));
    } catch (const pascal::RuntimeError& e) {
        vcl::messageBox(appState().hostForm, scriptErrorText(e), QStringLiteral("Error"), vcl::MsgButtons::Ok,
                        vcl::MsgIcon::Error);
        return {};
    }
    for (int i = 0; i < args.size() && i < static_cast<int>(values.size()); ++i)
        args[i] = toVariant(values[i]);
    return result;
}

} // namespace zentra
