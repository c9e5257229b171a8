// The data module and the frame as containers, the hot key box, the
// animation box and the picture combo box, on real Qt widgets.
#include "platform/media/GifWriter.h"
#include "platform/vcl/Animate.h"
#include "platform/vcl/ComboBoxEx.h"
#include "platform/vcl/DataModule.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Frame.h"
#include "platform/vcl/HotKey.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Timer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

TEST(DataModule, RunsOnCreateOnceAndOnDestroyBeforeItsComponentsGo)
{
    std::vector<QString> log;
    auto* module = new TDataModule(nullptr);
    auto* timer = new TTimer(module);
    timer->SetName("Ticker");
    module->OnCreate = [&](TComponent* sender) { log.push_back("create " + sender->ClassName()); };
    module->OnDestroy = [&](TComponent*) { log.push_back("destroy, owns " + QString::number(module->ComponentCount())); };
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "create TDataModule");
    QPointer<TTimer> owned(timer);
    delete module;
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "destroy, owns 1");
    EXPECT_TRUE(owned.isNull());
}

TEST(Frame, HoldsControlsPlacedInItAndScrollsThem)
{
    TForm form(nullptr);
    auto* frame = new TFrame(&form);
    frame->SetParent(&form);
    frame->SetBounds(10, 10, 100, 60);
    auto* edit = new TEdit(frame);
    edit->SetParent(frame);
    edit->SetBounds(5, 200, 80, 20);
    EXPECT_EQ(edit->Parent(), frame);
    EXPECT_EQ(frame->BorderStyle(), bsNone);
    EXPECT_TRUE(frame->InheritsFrom(u"TScrollBox"));
    // The edit lies below the frame's bottom: the frame scrolls to it.
    EXPECT_GT(frame->ClientWidget()->height(), 200);
}

TEST(HotKey, TakesTheCombinationPressedAndShowsIt)
{
    TForm form(nullptr);
    auto* box = new THotKey(&form);
    box->SetParent(&form);
    int changes = 0;
    box->OnChange = [&](TComponent*) { ++changes; };
    auto* line = static_cast<QLineEdit*>(box->Widget());

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text; // as the box shows it; "" when the key leaves it alone
        int shortCut;
    } presses[] = {
        {Qt::Key_K, Qt::ControlModifier, "Ctrl+K", scCtrl | 'K'},
        {Qt::Key_Control, Qt::ControlModifier, "Ctrl+K", scCtrl | 'K'}, // a modifier alone changes nothing
        {Qt::Key_F5, Qt::ShiftModifier | Qt::AltModifier, "Shift+Alt+F5", scShift | scAlt | 0x74},
        {Qt::Key_Backspace, Qt::NoModifier, "None", 0},
    };
    for (const auto& p : presses) {
        QTest::keyClick(line, p.key, p.modifiers);
        EXPECT_EQ(line->text(), QString::fromLatin1(p.text)) << p.text;
        EXPECT_EQ(box->HotKey(), p.shortCut) << p.text;
    }
    EXPECT_EQ(changes, 3);
    box->SetHotKey(scCtrl | 'S');
    EXPECT_EQ(line->text(), "Ctrl+S");
}

// A GIF of three 8x6 frames, red, green and blue, 50 ms each.
QString writeAnimation(const QTemporaryDir& dir)
{
    QList<media::GifFrame> frames;
    for (Qt::GlobalColor colour : {Qt::red, Qt::green, Qt::blue}) {
        QImage image(8, 6, QImage::Format_ARGB32);
        image.fill(colour);
        frames.append({image, 50});
    }
    const QString path = dir.filePath(QStringLiteral("spin.gif"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(media::writeGif(frames, 0));
    return path;
}

QColor shown(const TAnimate& animation)
{
    return static_cast<QLabel*>(animation.Widget())->pixmap().toImage().pixelColor(2, 2);
}

TEST(Animate, OpensAnimatedPicturesAndExplainsVideoClips)
{
    QTemporaryDir dir;
    TForm form(nullptr);
    auto* animation = new TAnimate(&form);
    animation->SetParent(&form);
    int opened = 0;
    animation->OnOpen = [&](TComponent*) { ++opened; };
    animation->SetFileName(writeAnimation(dir));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(animation->FrameCount(), 3);
    EXPECT_EQ(animation->FrameWidth(), 8);
    EXPECT_EQ(animation->FrameHeight(), 6);
    EXPECT_EQ(shown(*animation), QColor(Qt::red));

    QFile clip(dir.filePath(QStringLiteral("copy.avi")));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write("RIFF\x10\0\0\0AVI LIST");
    clip.close();
    try {
        animation->SetFileName(clip.fileName());
        ADD_FAILURE() << "a video clip opened as an animation";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("video clip"), std::string::npos) << e.what();
    }
    EXPECT_EQ(animation->FrameCount(), 0);
    EXPECT_THROW(animation->Play(1, 1, 1), std::runtime_error);
}

TEST(Animate, PlaysARangeOfFramesTheGivenNumberOfTimes)
{
    QTemporaryDir dir;
    TForm form(nullptr);
    auto* animation = new TAnimate(&form);
    animation->SetParent(&form);
    animation->SetFileName(writeAnimation(dir));
    int starts = 0, stops = 0;
    animation->OnStart = [&](TComponent*) { ++starts; };
    animation->OnStop = [&](TComponent*) { ++stops; };
    auto* timer = animation->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);

    // Frames 2 to 3, twice: green, blue, green, blue, then it stops on blue.
    animation->Play(2, 3, 2);
    EXPECT_EQ(starts, 1);
    std::vector<int> seen{animation->CurrentFrame()};
    for (int i = 0; i < 3; ++i) {
        QMetaObject::invokeMethod(timer, "timeout");
        seen.push_back(animation->CurrentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_TRUE(animation->Active());
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(animation->Active());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(shown(*animation), QColor(Qt::blue));

    // Active plays all frames for ever until set False; Reset shows the start frame.
    animation->SetActive(true);
    for (int i = 0; i < 7; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_TRUE(animation->Active());
    EXPECT_EQ(animation->CurrentFrame(), 2);
    animation->SetActive(false);
    EXPECT_EQ(stops, 2);
    animation->Seek(3);
    EXPECT_EQ(shown(*animation), QColor(Qt::blue));
    animation->Reset();
    EXPECT_EQ(animation->CurrentFrame(), 1);
    EXPECT_THROW(animation->Seek(4), std::out_of_range);
}

TEST(ComboBoxEx, ItemsShowTheirImageListPicturesAndFollowItems)
{
    TForm form(nullptr);
    auto* box = new TComboBoxEx(&form);
    box->SetParent(&form);
    auto* images = new TImageList(&form);
    QImage red(16, 16, QImage::Format_ARGB32), blue(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    images->Add(red);
    images->Add(blue);

    TComboExItems* items = box->ItemsEx();
    items->AddItem("Open", 0, 0, -1, 0);
    items->AddItem("Done", 1, 1, -1, 2);
    box->Items()->Add(u"Plain");
    box->SetImages(images);
    QComboBox* combo = box->Combo();
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->Items(1)->Caption(), "Done");
    EXPECT_EQ(items->Items(1)->Indent(), 2);
    EXPECT_EQ(items->Items(2)->ImageIndex(), -1);
    EXPECT_EQ(combo->itemIcon(1).pixmap(16, 16).toImage().pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_TRUE(combo->itemIcon(2).isNull());

    items->Items(2)->SetImageIndex(0);
    EXPECT_EQ(combo->itemIcon(2).pixmap(16, 16).toImage().pixelColor(4, 4), QColor(Qt::red));
    items->Items(0)->SetCaption("Opened");
    EXPECT_EQ(combo->itemText(0), "Opened");
    items->Delete(0);
    EXPECT_EQ(items->Items(0)->Caption(), "Done");
    EXPECT_EQ(items->Items(0)->Index(), 0);
    EXPECT_THROW(items->Items(5), std::out_of_range);
}

} // namespace
