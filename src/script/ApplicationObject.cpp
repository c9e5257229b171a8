/*
 * Registers the script classes TApplication and TUser, each with one global object, Application
 * and User. Their properties read and write process-wide structs held in function-local statics,
 * not per-engine state, so values one engine's scripts set are seen by every engine registered
 * later. Each property is built from small getter and setter adapters that capture a struct field
 * by reference and ignore the instance the engine passes. The host form is kept through a
 * QPointer, so MainForm, Handle and the window methods find nothing once it is gone.
 * projectProgramPath derives the executable path scripts see from the project folder.
 */
#include "script/ApplicationObject.h"

#include "app/state/AppState.h"
#include "platform/pascal/Engine.h"
#include "platform/vcl/Control.h"
#include "script/ScriptBridge.h"
#include "script/lib/Desktop.h"
#include "script/lib/MessageBoxes.h"
#include "script/lib/WindowFunctions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zentra {

namespace {

using pascal::CallContext;
using pascal::Value;

// What scripts set on the application; it lives as long as the process.
struct ApplicationValues {
    QString title;       // null until a script sets it: then the program's name
    QString helpFile;
    int hintPause = 500;
    int hintHidePause = 2500;
};

// Who signed in, as a script records it: Id starts at -1, the strings empty and Admin false until
// a script sets them.
struct UserValues {
    int id = -1;
    QString userName;
    QString role;
    bool admin = false;
};

// Created on first use and shared by every engine that registers these objects; nothing here
// resets them between runs.
ApplicationValues& applicationValues()
{
    static ApplicationValues values;
    return values;
}

UserValues& userValues()
{
    static UserValues values;
    return values;
}

// Script strings are UTF-16, so both conversions go through std::u16string.
QString text(const Value& v) { return QString::fromStdU16String(pascal::toStr(v)); }
Value textValue(const QString& s) { return Value::str(s.toStdU16String()); }

// Accessors of one field for addProperty.
template <class Get>
pascal::PropGetter getter(Get get)
{
    // Instance, class and property name are ignored: the lambda reaches its field only through its
    // own capture.
    return [get](void*, const pascal::ClassInfo*, const std::u16string&) { return get(); };
}

template <class Set>
pascal::PropSetter setter(Set set)
{
    return [set](void*, const pascal::ClassInfo*, const std::u16string&, const Value& v) { set(v); };
}

// The help file opened with the desktop's program for it; false when the
// application names none or it does not exist.
bool openHelp()
{
    const QString file = applicationValues().helpFile;
    // Short-circuits in order: an empty name never reaches QFileInfo, and a missing path or a
    // directory returns false without calling OpenFile; otherwise the result is what OpenFile
    // reports.
    return !file.isEmpty() && QFileInfo(file).isFile() && scriptlib::OpenFile(file);
}

QWidget* mainWindow(const QPointer<QObject>& mainForm)
{
    // Null when the form was deleted (the QPointer reads null), is not a vcl::TControl, or has no
    // widget.
    if (auto* control = qobject_cast<vcl::TControl*>(mainForm.data()))
        return control->Widget() ? control->Widget()->window() : nullptr;
    return nullptr;
}

void registerApplication(pascal::Engine& engine, ScriptBridge& bridge, QObject* mainForm)
{
    pascal::ClassInfo& cls = engine.addClass(u"TApplication", u"TObject");
    ApplicationValues& app = applicationValues();
    // Captured by value in the accessors below, so they see null rather than a dangling pointer
    // after the form is deleted.
    const QPointer<QObject> form(mainForm);

    cls.addProperty(u"ExeName", u"string", getter([] { return textValue(projectProgramPath()); }));
    cls.addProperty(u"Title", u"string", getter([&app] {
                        // Until a script sets Title it is the program path's base name: project
                        // folder /data/Sales/ gives /data/Sales/Sales, so Title reads Sales.
                        return textValue(app.title.isNull() ? QFileInfo(projectProgramPath()).baseName() : app.title);
                    }),
                    setter([&app](const Value& v) { app.title = text(v); }));
    cls.addProperty(u"HelpFile", u"string", getter([&app] { return textValue(app.helpFile); }),
                    setter([&app](const Value& v) { app.helpFile = text(v); }));
    cls.addProperty(u"HintPause", u"Integer", getter([&app] { return Value::integer(app.hintPause); }),
                    setter([&app](const Value& v) { app.hintPause = static_cast<int>(pascal::toInt(v)); }));
    cls.addProperty(u"HintHidePause", u"Integer", getter([&app] { return Value::integer(app.hintHidePause); }),
                    setter([&app](const Value& v) { app.hintHidePause = static_cast<int>(pascal::toInt(v)); }));
    // Read-only; once the form is deleted form.data() is null and the bridge is asked for a value
    // for null.
    cls.addProperty(u"MainForm", u"TForm", getter([&bridge, form] { return bridge.objectValue(form.data()); }));
    cls.addProperty(u"Handle", u"Integer",
                    getter([form] { return Value::integer(scriptlib::handleOfWindow(mainWindow(form))); }));

    cls.addMethod(u"function SettingsFile: string",
                  [](CallContext&) { return textValue(appState().settingsFolder + QStringLiteral("settings.ini")); });
    // Every help entry point ignores its arguments and only opens the help file; the integer
    // variants turn success into 1 and failure into 0.
    cls.addMethod(u"function HelpContext(Context: Integer): Boolean",
                  [](CallContext&) { return Value::boolean(openHelp()); });
    cls.addMethod(u"function HelpKeyword(const Keyword: string): Boolean",
                  [](CallContext&) { return Value::boolean(openHelp()); });
    cls.addMethod(u"function HelpContents: integer", [](CallContext&) { return Value::integer(openHelp() ? 1 : 0); });
    cls.addMethod(u"function HelpSearch: integer", [](CallContext&) { return Value::integer(openHelp() ? 1 : 0); });
    cls.addMethod(u"function HelpIndex(const Keyword: string): integer",
                  [](CallContext&) { return Value::integer(openHelp() ? 1 : 0); });

    // The program ends once the event that asked for it has returned, also
    // when the main block asks before the message loop runs.
    cls.addMethod(u"procedure Terminate", [](CallContext&) {
        // The handler returns at once, so the rest of the calling script still runs before the
        // queued quit is handled.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return Value();
    });
    cls.addMethod(u"procedure ProcessMessages", [](CallContext&) {
        // Pending events are handled before returning, so other event handlers, including scripted
        // ones, can run inside this call.
        QCoreApplication::processEvents();
        return Value();
    });
    cls.addMethod(u"function MessageBox(const Text, Caption: string; Flags: Longint): Integer", [](CallContext& c) {
        // Arguments are text, caption and flags in declaration order; the result is whatever
        // scriptlib::MessageBox returns.
        return Value::integer(scriptlib::MessageBox(text(c.args[0]), text(c.args[1]), static_cast<int>(pascal::toInt(c.args[2]))));
    });
    cls.addMethod(u"procedure Minimize", [form](CallContext&) {
        if (QWidget* w = mainWindow(form))
            w->showMinimized();
        return Value();
    });
    cls.addMethod(u"procedure Restore", [form](CallContext&) {
        // Acts only on a minimized window; a normal or maximized one is left as it is.
        if (QWidget* w = mainWindow(form); w && w->isMinimized())
            w->showNormal();
        return Value();
    });
    cls.addMethod(u"procedure BringToFront", [form](CallContext&) {
        if (QWidget* w = mainWindow(form)) {
            // raise puts the window on top of its siblings; activateWindow then gives it the input
            // focus.
            w->raise();
            w->activateWindow();
        }
        return Value();
    });
    // The instance is the shared ApplicationValues, though the accessors reach it through their
    // captures.
    engine.addObject(u"Application", &app, &cls);
}

void registerUser(pascal::Engine& engine)
{
    pascal::ClassInfo& cls = engine.addClass(u"TUser", u"TObject");
    UserValues& user = userValues();
    cls.addProperty(u"Id", u"Integer", getter([&user] { return Value::integer(user.id); }),
                    setter([&user](const Value& v) { user.id = static_cast<int>(pascal::toInt(v)); }));
    cls.addProperty(u"UserName", u"string", getter([&user] { return textValue(user.userName); }),
                    setter([&user](const Value& v) { user.userName = text(v); }));
    cls.addProperty(u"Role", u"string", getter([&user] { return textValue(user.role); }),
                    setter([&user](const Value& v) { user.role = text(v); }));
    cls.addProperty(u"Admin", u"Boolean", getter([&user] { return Value::boolean(user.admin); }),
                    setter([&user](const Value& v) { user.admin = pascal::toBool(v); }));
    // Same scheme as Application: the User object's instance is the process-wide UserValues.
    engine.addObject(u"User", &user, &cls);
}

} // namespace

// Without a project folder this is the real executable, or an empty string before a
// QCoreApplication exists. With one it is a file named after the folder inside it: /home/a/Sales/
// gives /home/a/Sales/Sales, the folder joined with no separator added, so it must end with one.
QString projectProgramPath()
{
    const QString folder = appState().projectFolder;
    if (folder.isEmpty())
        return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return folder + QDir(folder).dirName();
}

void registerApplicationObjects(pascal::Engine& engine, ScriptBridge& bridge, QObject* mainForm)
{
    // Application is registered before User.
    registerApplication(engine, bridge, mainForm);
    registerUser(engine);
}

} // namespace zentra
