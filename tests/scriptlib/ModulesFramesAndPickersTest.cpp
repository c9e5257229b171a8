// The data module, the frame, the hot key box, the animation box and the
// picture combo box as scripts create and use them.
#include "ScriptedClasses.h"

#include "platform/vcl/ComboBoxEx.h"
#include "platform/vcl/Frame.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using Pickers = ScriptedClasses;

TEST_F(Pickers, DataModuleHearsItsCreationAndItsEnd)
{
    run(u"var M: TDataModule; T: TTimer; Log: string;\n"
        u"procedure Made(Sender: TObject);\nbegin\n  Log := Log + 'created ' + Sender.ClassName + ';';\nend;\n"
        u"procedure Gone(Sender: TObject);\nbegin\n  Log := Log + 'destroyed;';\nend;\n"
        u"begin\n  M := TDataModule.Create(nil);\n  M.OnCreate := @Made;\n  M.OnDestroy := @Gone;\n"
        u"  T := TTimer.Create(M);\n  T.Enabled := False;\nend.");
    QCoreApplication::processEvents();
    EXPECT_EQ(text(u"Log"), u"created TDataModule;");
    EXPECT_TRUE(holds(u"(M.ComponentCount = 1) and (M.Components[0] = T) and (M is TComponent)"));
    engine.evaluate(u"M.Free");
    // Freed components go once the event that freed them has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(text(u"Log"), u"created TDataModule;destroyed;");
}

TEST_F(Pickers, FramesHoldTheControlsPlacedOnThem)
{
    run(u"var F: TFrame; E: TEdit;\nbegin\n  F := TFrame.Create(Form1);\n  F.Parent := Form1;\n"
        u"  F.SetBounds(0, 0, 200, 100);\n  E := TEdit.Create(F);\n  E.Parent := F;\n  E.Text := 'inside';\nend.");
    EXPECT_TRUE(holds(u"(E.Parent = F) and (F.ControlCount = 1) and (F is TWinControl) and (F.Parent = Form1)"));
    auto* frame = qobject_cast<vcl::TFrame*>(bridge.toVariant(engine.evaluate(u"F")).value<QObject*>());
    ASSERT_NE(frame, nullptr);
    delete frame;
}

TEST_F(Pickers, HotKeysAreShortCuts)
{
    run(u"var H: THotKey;\nbegin\n  H := THotKey.Create(Form1);\n  H.Parent := Form1;\n"
        u"  H.HotKey := TextToShortCut('Ctrl+Shift+P');\nend.");
    EXPECT_EQ(text(u"ShortCutToText(H.HotKey)"), u"Shift+Ctrl+P");
    EXPECT_TRUE(holds(u"H.HotKey = ShortCut(Ord('P'), [ssCtrl, ssShift])"));
}

TEST_F(Pickers, ComboBoxExItemsTakePicturesOfTheImageList)
{
    run(u"var C: TComboBoxEx; L: TImageList; B: TBitmap;\nbegin\n"
        u"  L := TImageList.Create(Form1);\n  B := TBitmap.Create;\n  B.Width := 16; B.Height := 16;\n"
        u"  L.Add(B, nil);\n"
        u"  C := TComboBoxEx.Create(Form1);\n  C.Parent := Form1;\n  C.Images := L;\n"
        u"  C.ItemsEx.AddItem('Open', 0, 0, -1, 1, nil);\n  C.ItemsEx.Add.Caption := 'Closed';\n"
        u"  C.ItemsEx[1].ImageIndex := 0;\n  C.ItemIndex := 1;\nend.");
    EXPECT_EQ(text(u"C.Text"), u"Closed");
    EXPECT_TRUE(holds(u"(C.ItemsEx.Count = 2) and (C.Items[0] = 'Open') and (C.ItemsEx[0].Indent = 1)"
                      u" and (C.ItemsEx[1].ImageIndex = 0) and (C is TComboBox)"));
    auto* box = qobject_cast<vcl::TComboBoxEx*>(bridge.toVariant(engine.evaluate(u"C")).value<QObject*>());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->Combo()->itemIcon(1).isNull());
}

TEST_F(Pickers, AnimationsSayWhatTheyCannotPlay)
{
    QTemporaryDir dir;
    QFile clip(dir.filePath(QStringLiteral("clip.avi")));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write("RIFF....AVI ");
    clip.close();
    const std::string message =
        failure(u"var A: TAnimate;\nbegin\n  A := TAnimate.Create(Form1);\n  A.Parent := Form1;\n  A.FileName := '"
                + u16(clip.fileName()) + u"';\nend.");
    EXPECT_NE(message.find("video clip"), std::string::npos) << message;
    EXPECT_NE(message.find("clip.avi"), std::string::npos) << message;
    run(u"var A: TAnimate;\nbegin\n  A := TAnimate.Create(Form1);\nend.");
    EXPECT_TRUE(holds(u"(A.FrameCount = 0) and not A.Active"));
}

} // namespace
