#pragma once
// A test fixture holding a project loaded as the runtime loads it: forms.xml
// and Script/script.pas written into a temporary project folder, the forms
// built by the real loader with the host's event routing, and the script run.
#include "actions/ActionHost.h"
#include "app/HostEvents.h"
#include "app/state/AppState.h"
#include "forms/FormLoader.h"
#include "forms/TAForm.h"
#include "script/dbScript.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

template <class Base = ::testing::Test>
class ScriptedProjectTest : public Base {
protected:
    // Writes the project's files and makes its folder the project folder.
    void writeProject(const char* formsXml, const char* scriptPas)
    {
        ASSERT_TRUE(dir.isValid());
        writeFile(dir.filePath(QStringLiteral("forms.xml")), formsXml);
        writeFile(dir.filePath(QStringLiteral("Script/script.pas")), scriptPas);
        zentra::appState().projectFolder = dir.path() + QLatin1Char('/');
    }
    // Builds the forms onto `host` and runs the script, which then answers the events.
    void loadProject()
    {
        zentra::forms::LoadOptions options;
        options.sink = &sink;
        const zentra::forms::LoadResult loaded = zentra::forms::LoadForms(&host, dir.filePath("forms.xml"), options);
        ASSERT_TRUE(loaded.ok) << loaded.errorText.toStdString();
        script.setForms(loaded.forms);
        script.RunScript();
        ASSERT_TRUE(script.loaded());
        zentra::appState().script = &script;
    }
    void TearDown() override { zentra::appState().script = nullptr; }

    template <class T>
    T* control(const char* name)
    {
        return dynamic_cast<T*>(host.FindComponent(QString::fromLatin1(name)));
    }

    QTemporaryDir dir;
    // The event sink outlives the form whose events it receives.
    zentra::actions::ActionHost actions{[this] { return QList<zentra::forms::TAForm*>{&host}; }};
    zentra::HostEvents sink{actions};
    zentra::forms::TAForm host{nullptr};
    zentra::TScript script;
};

} // namespace testsupport
