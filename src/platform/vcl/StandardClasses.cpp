// Builds the reflection table of every class of the component model, so the
// class registry knows them all before any is first used.
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Animate.h"
#include "platform/vcl/BalloonHint.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/CheckListBox.h"
#include "platform/vcl/ColorBox.h"
#include "platform/vcl/CommonDialogs.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ComboBoxEx.h"
#include "platform/vcl/CoolBar.h"
#include "platform/vcl/DataModule.h"
#include "platform/vcl/DataSource.h"
#include "platform/vcl/DateTimeControls.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/FontColorDialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Frame.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/HeaderControl.h"
#include "platform/vcl/HotKey.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/LabeledEdit.h"
#include "platform/vcl/LinkLabel.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/RadioGroup.h"
#include "platform/vcl/RangeControls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Shapes.h"
#include "platform/vcl/SpeedButton.h"
#include "platform/vcl/StaticText.h"
#include "platform/vcl/Splitter.h"
#include "platform/vcl/StatusBar.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/TabControl.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/TrayIcon.h"
#include "platform/vcl/TreeView.h"
#include "platform/vcl/ValueListEditor.h"

namespace vcl {

void registerStandardClasses()
{
    static const bool done = [] {
        std::vector<const ClassInfo*> classes;
        for (auto table : {&TPersistent::staticClassInfo, &TComponent::staticClassInfo, &TFont::staticClassInfo,
                           &TSizeConstraints::staticClassInfo, &TControl::staticClassInfo,
                           &TGraphicControl::staticClassInfo, &TWinControl::staticClassInfo,
                           &TForm::staticClassInfo, &TButton::staticClassInfo, &TBitBtn::staticClassInfo,
                           &TLabel::staticClassInfo, &TEdit::staticClassInfo, &TMaskEdit::staticClassInfo,
                           &TMemo::staticClassInfo, &TCheckBox::staticClassInfo, &TRadioButton::staticClassInfo,
                           &TComboBox::staticClassInfo, &TListBox::staticClassInfo,
                           &TListView::staticClassInfo, &TListColumns::staticClassInfo,
                           &TListColumn::staticClassInfo, &TListItems::staticClassInfo,
                           &TListItem::staticClassInfo, &TPanel::staticClassInfo,
                           &TGroupBox::staticClassInfo, &TScrollBox::staticClassInfo,
                           &TPageControl::staticClassInfo, &TTabSheet::staticClassInfo,
                           &TDateTimePicker::staticClassInfo, &TMonthCalendar::staticClassInfo,
                           &TImage::staticClassInfo, &TSplitter::staticClassInfo, &TTimer::staticClassInfo,
                           &TProgressBar::staticClassInfo, &TTrackBar::staticClassInfo,
                           &TStatusBar::staticClassInfo, &TStatusPanel::staticClassInfo,
                           &TStatusPanels::staticClassInfo, &TTreeView::staticClassInfo,
                           &TTreeNode::staticClassInfo, &TTreeNodes::staticClassInfo, &TPicture::staticClassInfo,
                           &TBrush::staticClassInfo, &TPen::staticClassInfo, &TCanvas::staticClassInfo,
                           &TBitmap::staticClassInfo,
                           &TImageList::staticClassInfo, &TMenu::staticClassInfo, &TMainMenu::staticClassInfo,
                           &TPopupMenu::staticClassInfo, &TMenuItem::staticClassInfo,
                           &TOpenDialog::staticClassInfo, &TSaveDialog::staticClassInfo,
                           &TFontDialog::staticClassInfo, &TColorDialog::staticClassInfo,
                           &TBalloonHint::staticClassInfo, &TTrayIcon::staticClassInfo,
                           &TScreen::staticClassInfo, &TBevel::staticClassInfo, &TShape::staticClassInfo,
                           &TPaintBox::staticClassInfo, &TSpeedButton::staticClassInfo,
                           &TRadioGroup::staticClassInfo, &TCheckListBox::staticClassInfo,
                           &TDrawGrid::staticClassInfo, &TStringGrid::staticClassInfo,
                           &TRichEdit::staticClassInfo, &TTextAttributes::staticClassInfo,
                           &TParaAttributes::staticClassInfo, &TDataSource::staticClassInfo,
                           &TToolBar::staticClassInfo, &TToolButton::staticClassInfo,
                           &TScrollBar::staticClassInfo, &TUpDown::staticClassInfo,
                           &TColorBox::staticClassInfo, &TPrintDialog::staticClassInfo,
                           &TPrinterSetupDialog::staticClassInfo, &TFindDialog::staticClassInfo,
                           &TReplaceDialog::staticClassInfo, &TStaticText::staticClassInfo,
                           &TTabControl::staticClassInfo, &TLinkLabel::staticClassInfo,
                           &TLabeledEdit::staticClassInfo,
                           &TActionList::staticClassInfo, &TAction::staticClassInfo,
                           &TValueListEditor::staticClassInfo, &THeaderControl::staticClassInfo,
                           &THeaderSections::staticClassInfo, &THeaderSection::staticClassInfo,
                           &TCoolBar::staticClassInfo, &TCoolBands::staticClassInfo, &TCoolBand::staticClassInfo,
                           &TOpenPictureDialog::staticClassInfo, &TSavePictureDialog::staticClassInfo,
                           &TDataModule::staticClassInfo, &TFrame::staticClassInfo, &THotKey::staticClassInfo,
                           &TAnimate::staticClassInfo, &TComboBoxEx::staticClassInfo,
                           &TComboExItems::staticClassInfo, &TComboExItem::staticClassInfo})
            classes.push_back(&table());
        completeCustomClasses(classes);
        return true;
    }();
    (void)done;
}

} // namespace vcl
