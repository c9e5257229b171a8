#include "script/RuntimeClasses.h"

#include "controls/Containers.h"
#include "controls/DateControls.h"
#include "controls/FileControls.h"
#include "controls/GridControls.h"
#include "controls/ImageControls.h"
#include "controls/PageControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMap.h"
#include "controls/TdbMemo.h"
#include "forms/TAForm.h"

namespace zentra {

void publishRuntimeClasses()
{
    using namespace controls;
    for (const vcl::ClassInfo* (*publish)() : {
             +[] { return &TdbLabel::staticClassInfo(); },          +[] { return &TdbPanel::staticClassInfo(); },
             +[] { return &TdbGroupBox::staticClassInfo(); },       +[] { return &TdbDateTimePicker::staticClassInfo(); },
             +[] { return &TdbMonthCalendar::staticClassInfo(); },  +[] { return &TdbFileToDatabase::staticClassInfo(); },
             +[] { return &TdbStringGridEx::staticClassInfo(); },   +[] { return &TdbTreeView::staticClassInfo(); },
             +[] { return &TdbImage::staticClassInfo(); },          +[] { return &TdbImageDataBase::staticClassInfo(); },
             +[] { return &TdbPageControl::staticClassInfo(); },    +[] { return &TdbTabSheet::staticClassInfo(); },
             +[] { return &TdbButton::staticClassInfo(); },         +[] { return &TdbCheckBox::staticClassInfo(); },
             +[] { return &TdbComboBox::staticClassInfo(); },       +[] { return &TdbEdit::staticClassInfo(); },
             +[] { return &TdbEditCount::staticClassInfo(); },      +[] { return &TdbMap::staticClassInfo(); },
             +[] { return &TdbMemo::staticClassInfo(); },           +[] { return &forms::TAForm::staticClassInfo(); },
         })
        publish();
}

} // namespace zentra
