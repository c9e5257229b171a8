#pragma once
// The classes a form file may name, each with its builder and the shared
// attributes it reads.
#include "forms/BuildHelpers.h"
#include "platform/vcl/Types.h"

#include <QStringList>
#include <optional>

namespace zentra::forms {

enum SharedAttributes : unsigned {
    ReadsFont = 1,          // FontName, FontHeight or FontSize, FontColor, FontStyle
    ReadsTab = 2,           // TabStop, TabOrder
    ReadsAlignment = 4,
    ReadsBevels = 8,        // BevelInner, BevelOuter, BevelKind
    ReadsBorderStyle = 16,
    ReadsCursorAndHint = 32, // Cursor, BiDiMode, Hint, ShowHint
    ReadsVisible = 64,
};

struct ControlClass {
    const char* element;
    unsigned shared;
    std::optional<vcl::TColor> colorDefault; // reads Color with this default
    bool isPanel;                            // panel defaults of bevels and border
    // Creates and configures the control; null when the element is skipped here.
    vcl::TControl* (*build)(const BuildContext& context);
};

const ControlClass* findControlClass(const QString& element);
// The element names of every class, in the loader's order.
QStringList controlClassElements();

// Builders, one per element name.
vcl::TControl* buildEdit(const BuildContext& context);
vcl::TControl* buildEditCount(const BuildContext& context);
vcl::TControl* buildMemo(const BuildContext& context);
vcl::TControl* buildCheckBox(const BuildContext& context);
vcl::TControl* buildDateTimePicker(const BuildContext& context);
vcl::TControl* buildMonthCalendar(const BuildContext& context);
vcl::TControl* buildComboBox(const BuildContext& context);
vcl::TControl* buildFileToDatabase(const BuildContext& context);
vcl::TControl* buildButton(const BuildContext& context);
vcl::TControl* buildLabel(const BuildContext& context);
vcl::TControl* buildPanel(const BuildContext& context);
vcl::TControl* buildGroupBox(const BuildContext& context);
vcl::TControl* buildPageControl(const BuildContext& context);
vcl::TControl* buildTabSheet(const BuildContext& context);
vcl::TControl* buildImage(const BuildContext& context);
vcl::TControl* buildImageDataBase(const BuildContext& context);
vcl::TControl* buildMap(const BuildContext& context);
vcl::TControl* buildStringGrid(const BuildContext& context);
vcl::TControl* buildTreeView(const BuildContext& context);

} // namespace zentra::forms
