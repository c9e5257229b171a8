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
#include "platform/media/MediaPlayer.h"
#include "script/ComPort.h"
#include "script/Printer.h"

namespace zentra {

void publishRuntimeClasses()
{
    using namespace controls;
    TdbLabel::staticClassInfo();
    TdbPanel::staticClassInfo();
    TdbGroupBox::staticClassInfo();
    TdbDateTimePicker::staticClassInfo();
    TdbMonthCalendar::staticClassInfo();
    TdbFileToDatabase::staticClassInfo();
    TdbStringGridEx::staticClassInfo();
    TdbTreeView::staticClassInfo();
    TdbImage::staticClassInfo();
    TdbImageDataBase::staticClassInfo();
    TdbPageControl::staticClassInfo();
    TdbTabSheet::staticClassInfo();
    TdbButton::staticClassInfo();
    TdbCheckBox::staticClassInfo();
    TdbComboBox::staticClassInfo();
    TdbEdit::staticClassInfo();
    TdbEditCount::staticClassInfo();
    TdbMap::staticClassInfo();
    TdbMemo::staticClassInfo();
    forms::TAForm::staticClassInfo();
    TPrinter::staticClassInfo();
    TComPort::staticClassInfo();
    media::TMediaPlayer::staticClassInfo();
}

} // namespace zentra
