/*
 * Tests services around the controls in a session with no desktop to show on: file dialog filters,
 * picture loading, balloon hints, the tray icon, the screen's list of forms and the class
 * registry. It also covers a control's parent font, hint, cursor and caption text. Each test
 * builds its own objects on the stack or under a stack form, except TScreen, which is one shared
 * instance, so its checks compare against the count it had before the test.
 */
#include "platform/vcl/BalloonHint.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/TrayIcon.h"

#include <QBuffer>
#include <QFrame>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "vcl/QtPrinters.h"

using namespace vcl;

TEST(FileDialogs, FilterTextBecomesNameFiltersAndHeadlessExecuteDeclines)
{
    // Filter text alternates descriptions and patterns separated by "|", and the semicolons inside
    // a pattern become spaces in the Qt name filter.
    EXPECT_EQ(TOpenDialog::toNameFilters("Text files|*.txt;*.log|All|*.*"),
              (QStringList{"Text files (*.txt *.log)", "All (*.*)"}));
    EXPECT_TRUE(TOpenDialog::toNameFilters("").isEmpty());
    // A trailing empty pattern still yields one filter, with empty parentheses.
    EXPECT_EQ(TOpenDialog::toNameFilters("Odd|"), QStringList{"Odd ()"});
    TSaveDialog dialog;
    dialog.SetFileName("keep.txt");
    // Execute declines here and leaves FileName as it was.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), QStringLiteral("keep.txt"));
}

TEST(Pictures, LoadByContentFromFilesAndStreams)
{
    QTemporaryDir dir;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (const char* format : {"PNG", "JPG", "BMP"}) {
        // A misleading extension: the content decides.
        const QString path = dir.filePath(QStringLiteral("picture.%1.dat").arg(format));
        ASSERT_TRUE(image.save(path, format));
        TPicture picture;
        // LoadFromFile picks the format from the file's content, since the extension names none of
        // them.
        ASSERT_TRUE(picture.LoadFromFile(path)) << format;
        EXPECT_EQ(picture.Width(), 4);
        EXPECT_EQ(picture.Height(), 3);
    }
    QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=");
    TPicture picture;
    // LoadFromData reads a picture from bytes in memory.
    EXPECT_TRUE(picture.LoadFromData(gif));
    EXPECT_EQ(picture.Width(), 1);
    // Data that is not a picture fails and leaves the picture empty, even after an earlier
    // successful load.
    EXPECT_FALSE(picture.LoadFromData("not a picture"));
    EXPECT_TRUE(picture.Empty());
    // A missing file makes LoadFromFile return false.
    EXPECT_FALSE(picture.LoadFromFile(dir.filePath("missing.png")));
}

TEST(BalloonHint, ShowsBelowAControlAndHides)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(20, 30, 100, 20);
    form.Show();
    TBalloonHint hint;
    hint.SetTitle("Required");
    hint.SetDescription("This field is required");
    // ShowHint places the hint below the given control, and ShownAt reports where it went in
    // global coordinates.
    hint.ShowHint(edit);
    EXPECT_TRUE(hint.Showing());
    // The control's rectangle is mapped to global coordinates so it can be compared with ShownAt.
    const QRect control(edit->Widget()->mapToGlobal(QPoint(0, 0)), edit->Widget()->size());
    EXPECT_GE(hint.ShownAt().top(), control.bottom());
    hint.HideHint();
    EXPECT_FALSE(hint.Showing());
}

TEST(TrayIcon, KeepsItsStateWithoutANotificationArea)
{
    TTrayIcon tray;
    tray.SetHint("App");
    tray.SetVisible(true);
    EXPECT_TRUE(tray.Visible());
    EXPECT_FALSE(tray.Shown()); // offscreen: nothing to show it on
    std::vector<std::string> events;
    tray.OnClick = [&](TComponent*) { events.push_back("click"); };
    tray.OnDblClick = [&](TComponent*) { events.push_back("dblclick"); };
    // The button prints as its number, mbLeft as 0 and mbRight as 1.
    tray.OnMouseUp = [&](TComponent*, TMouseButton b, TShiftState, int, int) {
        events.push_back("up" + std::to_string(b));
    };
    // A left click gives click and then up, a right click gives only up, and a left double click
    // gives dblclick and then up.
    tray.MouseAction(mbLeft, false);
    tray.MouseAction(mbRight, false);
    tray.MouseAction(mbLeft, true);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "up0", "up1", "dblclick", "up0"}));
}

TEST(Screen, ListsFormsInCreationOrder)
{
    // The screen is a single shared instance that other tests also add forms to, so every count is
    // taken relative to this one.
    const int before = TScreen::Instance()->FormCount();
    auto* a = new TForm(nullptr);
    auto* b = new TForm(nullptr);
    EXPECT_EQ(TScreen::Instance()->FormCount(), before + 2);
    EXPECT_EQ(TScreen::Instance()->Forms(before + 1), b);
    delete a;
    // Deleting a moves b down to a's index.
    EXPECT_EQ(TScreen::Instance()->Forms(before), b);
    delete b;
    EXPECT_EQ(TScreen::Instance()->FormCount(), before);
}

TEST(Classes, EveryStandardClassIsRegisteredAndCreatable)
{
    for (const char* name : {"TForm", "TButton", "TBitBtn", "TLabel", "TEdit", "TMaskEdit", "TMemo", "TCheckBox",
                             "TRadioButton", "TComboBox", "TListBox", "TPanel", "TGroupBox", "TScrollBox",
                             "TPageControl", "TTabSheet", "TDateTimePicker", "TMonthCalendar", "TImage",
                             "TSplitter", "TTimer", "TProgressBar", "TTrackBar", "TStatusBar", "TTreeView",
                             "TImageList", "TMainMenu", "TPopupMenu", "TMenuItem", "TOpenDialog", "TSaveDialog",
                             "TBalloonHint", "TTrayIcon"}) {
        const ClassInfo* info = findClass(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        // create builds an instance under the given owner, and that owner counts it as its one
        // component.
        ASSERT_TRUE(info->create) << name;
        // A new owner for each class keeps the count at 1 and frees the instance at the end of
        // each pass.
        TForm owner(nullptr);
        TComponent* c = info->create(&owner);
        EXPECT_EQ(&c->classInfo(), info) << name;
        EXPECT_EQ(owner.ComponentCount(), 1) << name;
        // Every property reads without harm on a fresh object.
        for (const PropertyInfo* p : info->allProperties())
            (void)propertyText(*p, c);
    }
}

TEST(Controls, ParentFontFollowsUntilTheControlSetsItsOwn)
{
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    form.Font()->SetName("Arial");
    form.Font()->SetHeight(-15);
    // With ParentFont the label follows the form's font; setting the label's own style clears
    // ParentFont, and the form's later Height of -20 no longer reaches it.
    EXPECT_EQ(label->Font()->Height(), -15);
    EXPECT_TRUE(label->ParentFont());
    label->Font()->SetStyle(setOf({fsBold}));
    EXPECT_FALSE(label->ParentFont());
    form.Font()->SetHeight(-20);
    EXPECT_EQ(label->Font()->Height(), -15);
    label->SetHint("Short|Long text");
    label->SetShowHint(true);
    // The tooltip takes only the part of the hint before "|".
    EXPECT_EQ(label->Widget()->toolTip(), QStringLiteral("Short"));
    label->SetCursor(crHandPoint);
    EXPECT_EQ(label->Widget()->cursor().shape(), Qt::PointingHandCursor);
    label->SetCaption("&Name && Co");
    // A single & marks an accelerator and is dropped, while && shows as one literal &.
    EXPECT_EQ(displayCaption(label->Caption()), QStringLiteral("Name & Co"));
}
