#pragma once
// A host form, a recording event sink and the loader, for loading small
// form files written inline.
#include "forms/FormEventSink.h"
#include "forms/FormLoader.h"
#include "forms/TAForm.h"
#include "platform/vcl/Reflection.h"

#include <QApplication>
#include <QList>
#include <gtest/gtest.h>
#include <memory>

namespace zentra::forms::testing {

struct RecordedEvent {
    QString sender;
    QString handler;
    QString scriptMember;
};

class RecordingSink : public FormEventSink {
public:
    QList<RecordedEvent> events;
    QStringList clickedButtons;

protected:
    void buttonClick(controls::TdbButton* button) override;
    void callScript(vcl::TComponent* sender, const EventRoute& route, QVariantList& args) override;
};

class Loader : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Loads `body` wrapped in <main>; the first element is the host form.
    LoadResult load(const QByteArray& body, int dpi = 96);
    vcl::TComponent* find(const QString& form, const QString& name) const;
    template <class T>
    T* control(const QString& form, const QString& name) const
    {
        auto* found = dynamic_cast<T*>(find(form, name));
        EXPECT_NE(found, nullptr) << form.toStdString() << "." << name.toStdString();
        return found;
    }
    // A published property as the form dump shows it.
    static QString prop(const vcl::TPersistent* object, const QString& name);

    std::unique_ptr<vcl::TComponent> owner;
    TAForm* host = nullptr;
    RecordingSink sink;
    QList<TAForm*> forms;
};

} // namespace zentra::forms::testing
