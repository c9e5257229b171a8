#pragma once
// A form with a button, an edit and a label, and an engine that sees them the
// way the project script does (shared library engine as parent, the
// component model registered).
#include "script/ScriptBridge.h"
#include "script/SharedEngine.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Reflection.h"

#include <gtest/gtest.h>

namespace {

std::u16string u16(const QString& s) { return s.toStdU16String(); }

struct Bridge : ::testing::Test {
    pascal::Engine engine;
    std::vector<std::string> eventErrors;
    zentra::ScriptBridge bridge{engine, [this](const pascal::RuntimeError& e) { eventErrors.push_back(e.what()); }};
    vcl::TForm form{nullptr};
    vcl::TButton* button = nullptr;
    vcl::TEdit* edit = nullptr;
    vcl::TLabel* label = nullptr;

    template <class T>
    T* add(const QString& name)
    {
        auto* c = new T(&form);
        c->SetParent(&form);
        c->SetName(name);
        return c;
    }
    void SetUp() override
    {
        engine.setParent(&zentra::sharedScriptEngine());
        form.SetName(QStringLiteral("Form1"));
        button = add<vcl::TButton>(QStringLiteral("Button1"));
        edit = add<vcl::TEdit>(QStringLiteral("Edit1"));
        label = add<vcl::TLabel>(QStringLiteral("Label1"));
    }
    // Compiles and runs a program over the form's components.
    void run(const std::u16string& program)
    {
        engine.clear();
        bridge.registerComponentModel();
        bridge.addForm(&form);
        engine.lines() = program;
        ASSERT_TRUE(engine.compile()) << engine.errorMsg() << " at " << engine.errorPos();
        engine.execute();
    }
    // The published text of a property of a component, "Font.Style" style paths included.
    static QString published(const vcl::TPersistent* object, const QString& path)
    {
        for (const auto& [name, text] : vcl::publishedValues(object))
            if (name == path)
                return text;
        return QStringLiteral("<missing>");
    }
    vcl::TComponent* component(const QString& name) { return form.FindComponent(name); }
};

} // namespace
