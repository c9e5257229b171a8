/*
 * Implements the shared loader fixture. It keeps one QApplication for the process and builds a
 * fresh owner and host form for each test. Its load helper wraps a body in main and loads it with
 * a recording sink. It can also look up a control by form and name, or the text of a published
 * property. RecordingSink notes button clicks and script calls instead of running them.
 */
#include "LoaderFixture.h"

#include "app/state/AppState.h"
#include "controls/TdbButton.h"

namespace zentra::forms::testing {

void RecordingSink::buttonClick(controls::TdbButton* button)
{
    clickedButtons << button->Name();
}

void RecordingSink::callScript(vcl::TComponent* sender, const EventRoute& route, QVariantList&)
{
    events.append({sender->Name(), route.handler, route.scriptMember});
}

void Loader::SetUpTestSuite()
{
    // Static locals create the application once for the whole suite, and argc and argv must
    // outlive it.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication app(argc, argv);
}

void Loader::SetUp()
{
    owner = std::make_unique<vcl::TComponent>(nullptr);
    // The host form is owned by owner, so resetting owner in TearDown frees it along with the
    // project forms loaded under it.
    host = new TAForm(owner.get());
    // Each test starts with scripts off and the connect dialog allowed.
    appState().scriptEnabled = false;
    appState().disableConnectDialog = false;
}

void Loader::TearDown()
{
    owner.reset();
}

LoadResult Loader::load(const QByteArray& body, int dpi)
{
    const FormsXmlResult file = parseFormsXml("<main>" + body + "</main>", "forms.xml");
    // A parse failure is recorded as a test failure, but loading still goes on with whatever forms
    // were read.
    EXPECT_TRUE(file.ok) << file.errorText.toStdString();
    LoadOptions options;
    options.projectFormOwner = owner.get();
    options.sink = &sink;
    options.dotsPerInch = dpi;
    LoadResult result = LoadForms(host, file.forms, options);
    // forms holds the latest load, so find looks only in the last forms loaded.
    forms = result.forms;
    return result;
}

vcl::TComponent* Loader::find(const QString& form, const QString& name) const
{
    for (TAForm* candidate : forms)
        if (candidate->Name() == form)
            return name.isEmpty() ? candidate : candidate->FindComponent(name);
    return nullptr;
}

QString Loader::prop(const vcl::TPersistent* object, const QString& name)
{
    for (const auto& [key, text] : vcl::publishedValues(object))
        if (key == name)
            return text;
    // Returning empty text lets the caller's comparison fail as well, with the name already
    // reported.
    ADD_FAILURE() << "no published property " << name.toStdString();
    return {};
}

} // namespace zentra::forms::testing
