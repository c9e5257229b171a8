// The form loader must take any bytes without crashing: a malformed file is
// an error result, bad attributes fall back, duplicate names stop loading.
#include "forms/FormLoader.h"
#include "forms/TAForm.h"

#include <QApplication>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_forms";
    static char* argv[] = {name};
    static QApplication app(argc, argv);

    const auto file = zentra::forms::parseFormsXml(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                                   QStringLiteral("forms.xml"));
    if (!file.ok)
        return 0;
    auto owner = std::make_unique<vcl::TComponent>(nullptr);
    auto* host = new zentra::forms::TAForm(owner.get());
    zentra::forms::LoadOptions options;
    options.projectFormOwner = owner.get();
    zentra::forms::LoadForms(host, file.forms, options);
    return 0;
}
