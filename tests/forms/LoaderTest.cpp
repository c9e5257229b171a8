/*
 * Checks how inline form files become live forms. Each test hands an XML body to the fixture's
 * load, which runs the loader with the fixture's host form and recording sink. The test then
 * fetches controls by form and control name through find, or through the typed control helper. The
 * expectations pin down several things: which elements become which control classes, how attribute
 * text is parsed and what the fallbacks are for values that cannot be read, and which errors stop
 * a load. They also cover how tab order, anchors, page order and screen scaling are settled, and
 * how control events reach the sink.
 */
#include "LoaderFixture.h"

#include "app/state/AppState.h"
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

using namespace zentra::forms;
using namespace zentra::forms::testing;
using namespace zentra::controls;

TEST_F(Loader, EveryElementBecomesAControlOfItsClass)
{
    // The body has one of each supported element, plus an unknown class and a tab sheet placed
    // directly on the form, so the test can see what is built and what is dropped.
    const auto result = load(R"(<Form1>
        <TdbButton Name="b"/><TdbEdit Name="e"/><TdbEditCount Name="ec"/><TdbMemo Name="m"/>
        <TdbCheckBox Name="cb"/><TdbDateTimePicker Name="dt"/><TdbMonthCalendar Name="mc"/>
        <TdbComboBox Name="co"/><TdbLabel Name="l"/><TdbPanel Name="p"/><TdbGroupBox Name="g"/>
        <TdbPageControl Name="pc"><TdbTabSheet Name="ts"/></TdbPageControl>
        <TdbImage Name="i"/><TdbImageDataBase Name="idb"/><TdbFileToDatabase Name="f"/><TdbMap Name="map"/>
        <TdbStringGrid Name="grid"/><TdbTreeView Name="tree"/>
        <TUnknown Name="u"/><TdbTabSheet Name="stray"><TdbEdit Name="lost"/></TdbTabSheet>
      </Form1>)");
    ASSERT_TRUE(result.ok) << result.errorText.toStdString();
    struct Case { const char* name; const char* className; };
    // Each name maps to the class the loader must build; TdbStringGrid is the one element whose
    // control reports a different class name, TdbStringGridEx.
    for (const Case& c : {Case{"b", "TdbButton"}, Case{"e", "TdbEdit"}, Case{"ec", "TdbEditCount"},
                          Case{"m", "TdbMemo"}, Case{"cb", "TdbCheckBox"}, Case{"dt", "TdbDateTimePicker"},
                          Case{"mc", "TdbMonthCalendar"}, Case{"co", "TdbComboBox"}, Case{"l", "TdbLabel"},
                          Case{"p", "TdbPanel"}, Case{"g", "TdbGroupBox"}, Case{"pc", "TdbPageControl"},
                          Case{"ts", "TdbTabSheet"}, Case{"i", "TdbImage"}, Case{"idb", "TdbImageDataBase"},
                          Case{"f", "TdbFileToDatabase"}, Case{"map", "TdbMap"}, Case{"grid", "TdbStringGridEx"},
                          Case{"tree", "TdbTreeView"}})
    {
        vcl::TComponent* component = find("Form1", c.name);
        ASSERT_NE(component, nullptr) << c.name;
        EXPECT_EQ(component->ClassName(), c.className);
    }
    // An unknown element yields no component, yet the load as a whole still succeeded above.
    EXPECT_EQ(find("Form1", "u"), nullptr);
    EXPECT_EQ(find("Form1", "stray"), nullptr) << "a sheet outside a page control is skipped";
    EXPECT_EQ(find("Form1", "lost"), nullptr) << "with all its children";
    // A sheet nested in a page control is attached to it, so PageControl returns the pc component.
    EXPECT_EQ(control<TdbTabSheet>("Form1", "ts")->PageControl(), find("Form1", "pc"));
}

TEST_F(Loader, EditAttributes)
{
    // The first edit carries usable values, while the second, bad, carries text the loader cannot
    // use, so its expectations show the fallbacks.
    ASSERT_TRUE(load(R"(<Form1>
        <TdbEdit Name="e" Left="5" Top="6" Width="100" Height="21" dbFilter="(=" dbTable="t" dbField="f"
                 dbCurrency="True" dbAccuracy="3" dbPrefix="$" Text="2.5" MaxLength="10" CharCase="ecUpperCase"
                 FontStyle="5" FontColor="255" Cursor="crHandPoint" dbOnChange="EditChanged"/>
        <TdbEdit Name="bad" dbFilter="like" dbAccuracy="x" ReadOnly="maybe" FontSize="12" FontHeight="-20"/>
      </Form1>)").ok);
    auto* e = control<TdbEdit>("Form1", "e");
    EXPECT_EQ(e->BoundsRect().topLeft(), QPoint(5, 6));
    EXPECT_EQ(e->Width(), 100);
    // The written filter (= comes back as <=, so filter text is translated rather than copied.
    EXPECT_EQ(e->dbFilter(), "<=");
    EXPECT_EQ(e->Text(), "2.5") << "the text as written, formatted when the user leaves the edit";
    EXPECT_EQ(e->dbAccuracy(), 3);
    EXPECT_EQ(e->MaxLength(), 10);
    EXPECT_EQ(e->CharCase(), vcl::ecUpperCase);
    // FontStyle 5 yields bold plus underline, and the loader also records that style, the colour
    // and the cursor as the edit's dbDefault values.
    EXPECT_EQ(e->Font()->Style(), vcl::setOf({vcl::fsBold, vcl::fsUnderline}));
    EXPECT_EQ(e->dbDefaultFontStyle(), e->Font()->Style());
    EXPECT_EQ(e->dbDefaultFontColor(), 255);
    EXPECT_EQ(e->dbDefaultCursor(), vcl::crHandPoint);
    EXPECT_EQ(e->dbOnChange(), "EditChanged");
    EXPECT_FALSE(e->TabStop()) << "no TabStop attribute: not a tab stop";

    auto* bad = control<TdbEdit>("Form1", "bad");
    // The fallbacks are these: an unrecognised filter word gives =, a non-numeric accuracy gives
    // 2, and ReadOnly written maybe leaves the edit writable.
    EXPECT_EQ(bad->dbFilter(), "=");
    EXPECT_EQ(bad->dbAccuracy(), 2);
    EXPECT_FALSE(bad->ReadOnly());
    EXPECT_EQ(bad->Font()->Height(), -20) << "the height wins over the size";
}

TEST_F(Loader, ButtonAttributes)
{
    // Inside this raw string the dbSQL value holds backslash escapes, but the expectation compares
    // against a real carriage return and line feed, so the loader turns those escapes into the
    // characters.
    ASSERT_TRUE(load(R"(<Form1>
        <TdbButton Name="print" dbActionType="adbPrint" dbSortAsc="true" dbCloseFormAfterSave="false"/>
        <TdbButton Name="save" dbActionType="adbSaveRecord" dbSQL="SELECT 1\r\nFROM t" dbConfirmDelete="True"
                   dbReportOpenIn="rpoPDF" dbIconName="Save"/>
        <TdbButton Name="report" dbActionType="adbReport"/>
      </Form1>)").ok);
    auto* print = control<TdbButton>("Form1", "print");
    // adbPrint is stored as adbSearch, and a lowercase true for dbSortAsc leaves it off.
    // dbCheckNotNull is on without any attribute.
    EXPECT_EQ(print->dbActionType(), adbSearch);
    EXPECT_FALSE(print->dbSortAsc());
    EXPECT_FALSE(print->dbCloseFormAfterSave());
    EXPECT_TRUE(print->dbCheckNotNull());
    auto* save = control<TdbButton>("Form1", "save");
    // Save and report buttons write no table id and get -1, and dbCloseFormAfterSave is on when it
    // is not written.
    EXPECT_EQ(save->dbGeneralTableId(), -1);
    EXPECT_TRUE(save->dbCloseFormAfterSave());
    EXPECT_EQ(save->dbSQL(), "SELECT 1\r\nFROM t");
    EXPECT_TRUE(save->dbConfirmDelete());
    EXPECT_EQ(save->dbReportOpenIn(), rpoPDF);
    EXPECT_EQ(save->ImageIndex(), 8);
    EXPECT_EQ(control<TdbButton>("Form1", "report")->dbGeneralTableId(), -1);
}

TEST_F(Loader, OtherEditorsAttributes)
{
    ASSERT_TRUE(load(R"(<Form1>
        <TdbCheckBox Name="grey" dbDefaultState="cbGrayed"/>
        <TdbDateTimePicker Name="dt" dbFilter=")=" dbDefaultChecked="True"/>
        <TdbDateTimePicker Name="plain"/>
        <TdbComboBox Name="co" Searchable="True" Style="csDropDownList"/>
        <TdbComboBox Name="list"/>
        <TdbEditCount Name="n" ReadOnly="false"/>
        <TdbEditCount Name="n2"/>
        <TdbMemo Name="m" ScrollBars="ssBoth" WordWrap="False"/>
        <TdbImage Name="i" Stretch="true" Proportional="True"/>
        <TdbMap Name="map" DefaultLatitude="55,7" DefaultLongitude="37.6" MarkerInfoHTML="a&#10;b" MapType="mtHybrid"/>
      </Form1>)").ok);
    EXPECT_EQ(control<TdbCheckBox>("Form1", "grey")->State(), vcl::cbGrayed);
    auto* dt = control<TdbDateTimePicker>("Form1", "dt");
    // The date filter )= is stored as >=, mirroring the edit's (= to <=, and dbDefaultChecked
    // starts the picker checked.
    EXPECT_EQ(dt->dbFilter(), ">=");
    EXPECT_TRUE(dt->Checked());
    // A picker with no attributes shows its checkbox unchecked, so its SQL value is the literal
    // NULL.
    auto* plain = control<TdbDateTimePicker>("Form1", "plain");
    EXPECT_TRUE(plain->ShowCheckbox());
    EXPECT_FALSE(plain->Checked());
    EXPECT_EQ(plain->dbGetDateTime(), "NULL");
    // Searchable replaces the written csDropDownList with csDropDown, and a combo with no Style
    // gets csDropDownList.
    EXPECT_EQ(control<TdbComboBox>("Form1", "co")->Style(), vcl::csDropDown);
    EXPECT_EQ(control<TdbComboBox>("Form1", "list")->Style(), vcl::csDropDownList);
    // An edit-count control is read-only unless ReadOnly is written false.
    EXPECT_FALSE(control<TdbEditCount>("Form1", "n")->ReadOnly());
    EXPECT_TRUE(control<TdbEditCount>("Form1", "n2")->ReadOnly());
    EXPECT_EQ(control<TdbMemo>("Form1", "m")->ScrollBars(), vcl::ssBoth);
    EXPECT_FALSE(control<TdbMemo>("Form1", "m")->WordWrap());
    // Stretch written as lowercase true stays off, while Proportional written True turns on.
    EXPECT_FALSE(control<TdbImage>("Form1", "i")->Stretch());
    EXPECT_TRUE(control<TdbImage>("Form1", "i")->Proportional());
    auto* map = control<TdbMap>("Form1", "map");
    // The latitude 55,7 uses a comma and cannot be read, so the valid longitude is dropped with it
    // and the latitude stays 0.
    EXPECT_EQ(map->DefaultLatitude(), 0) << "both coordinates or neither";
    // The XML entity for a line feed in MarkerInfoHTML comes back as CR LF.
    EXPECT_EQ(map->MarkerInfoHTML(), "a\r\nb");
    EXPECT_EQ(map->MapType(), mtHybrid);
}

TEST_F(Loader, MalformedXmlAndDuplicateNamesStopLoading)
{
    // LoadForms is called directly with a path that does not exist, so this failure comes from
    // reading the file, not from parsing a body.
    LoadOptions options;
    options.projectFormOwner = owner.get();
    const auto broken = LoadForms(host, "/nonexistent/forms.xml", options);
    EXPECT_FALSE(broken.ok);
    EXPECT_FALSE(broken.errorText.isEmpty());

    // The names A and a in one form clash regardless of case, and the error text starts with the
    // form name and a colon.
    const auto duplicate = load(R"(<Form1/><Form2><TdbEdit Name="A"/><TdbPanel Name="a"/></Form2>)");
    EXPECT_FALSE(duplicate.ok);
    EXPECT_TRUE(duplicate.errorText.startsWith("Form2: ")) << duplicate.errorText.toStdString();
    EXPECT_TRUE(duplicate.errorText.contains("a", Qt::CaseInsensitive));
}

TEST_F(Loader, DuplicateFormNamesStopLoading)
{
    // Form names also clash regardless of case, and the error starts with the later spelling,
    // form2.
    const auto result = load(R"(<Form1/><Form2/><form2/>)");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.errorText.startsWith("form2: ")) << result.errorText.toStdString();
}

TEST_F(Loader, FormAttributesAndTheSizeableRule)
{
    // There are four forms: the first is the host and the others are project forms. Each one shows
    // how some form attributes are read or overridden.
    ASSERT_TRUE(load(R"(<Host Caption="Main" Width="abc" Position="poScreencenter" BorderIcons="[biSystemMenu,biClose]"/>
                        <Dialog Sizeable="True" BorderStyle="bsDialog" Width="300" Height="200" WindowState="wsmaximized"/>
                        <Tool BorderStyle="bsSizeToolWin" BorderIcons="biMinimize"/>
                        <Plain BorderIcons="[biSystemMenu]"/>)").ok);
    ASSERT_EQ(forms.size(), 4);
    EXPECT_EQ(forms[0], host);
    EXPECT_EQ(host->Name(), "Host");
    EXPECT_EQ(host->Caption(), "Main");
    // Width abc is not a number and the host ends with a client width of 640, and the Position
    // value is matched despite its lowercase c.
    EXPECT_EQ(host->ClientWidth(), 640);
    EXPECT_EQ(host->Position(), vcl::poScreenCenter);
    EXPECT_EQ(host->BorderIcons(), 0u);
    EXPECT_TRUE(host->Scaled());
    auto* dialog = forms[1];
    // Sizeable True replaces bsDialog with bsSizeable and brings the system menu, minimise and
    // maximise icons. WindowState written as wsmaximized ends as wsNormal.
    EXPECT_EQ(dialog->BorderStyle(), vcl::bsSizeable);
    EXPECT_EQ(dialog->BorderIcons(), vcl::setOf({vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize}));
    EXPECT_EQ(dialog->ClientWidth(), 300);
    EXPECT_EQ(dialog->ClientHeight(), 200);
    EXPECT_EQ(dialog->WindowState(), vcl::wsNormal);
    EXPECT_FALSE(dialog->Scaled());
    EXPECT_FALSE(dialog->Visible()) << "project forms start hidden";
    // bsSizeToolWin ends as bsSingle, and a BorderIcons value without brackets is still read.
    EXPECT_EQ(forms[2]->BorderStyle(), vcl::bsSingle);
    EXPECT_EQ(forms[2]->BorderIcons(), vcl::setOf({vcl::biMinimize}));
    EXPECT_EQ(forms[3]->BorderIcons(), vcl::setOf({vcl::biSystemMenu}));
}

TEST_F(Loader, HostDirectives)
{
    // Each case pairs host attributes with the expected global script and connect-dialog flags.
    // The directive disables the dialog only when scripting is enabled, and ScriptEnabled 1 counts
    // as on.
    struct Case { const char* attributes; bool script; bool noDialog; };
    for (const Case& c : {Case{R"(ScriptEnabled="True" Directives="x {$MySQL disable_connectdialog}")", true, true},
                          Case{R"(Directives="{$MySQL disable_connectdialog}")", false, false},
                          Case{R"(ScriptEnabled="1")", true, false}})
    {
        // The flag lives in shared application state, so it is cleared before each case, and a
        // fresh owner and host give each case its own forms.
        zentra::appState().disableConnectDialog = false;
        owner = std::make_unique<vcl::TComponent>(nullptr);
        host = new TAForm(owner.get());
        ASSERT_TRUE(load(QByteArray("<Host ") + c.attributes + "/>").ok);
        EXPECT_EQ(zentra::appState().scriptEnabled, c.script) << c.attributes;
        EXPECT_EQ(zentra::appState().disableConnectDialog, c.noDialog) << c.attributes;
    }
}

TEST_F(Loader, TabOrderIsSortedPerContainer)
{
    // c has a tab stop but no TabOrder, a has 3 and b has the unreadable 3,x. The panel p has 0,
    // and its children are written with 2 before 1.
    ASSERT_TRUE(load(R"(<Host/><Form1>
        <TdbEdit Name="c" TabStop="True"/>
        <TdbEdit Name="a" TabOrder="3" TabStop="True"/>
        <TdbPanel Name="p" TabOrder="0">
          <TdbEdit Name="p2" TabOrder="2"/><TdbEdit Name="p1" TabOrder="1"/>
        </TdbPanel>
        <TdbEdit Name="b" TabOrder="3,x" TabStop="True"/>
      </Form1>)").ok);
    auto order = [&](const QString& name) { return control<vcl::TWinControl>("Form1", name)->TabOrder(); };
    EXPECT_EQ(order("p"), 0);
    EXPECT_LT(order("a"), order("c"));
    EXPECT_LT(order("b"), order("c")) << "a control without TabOrder goes after those with one";
    // Order is settled per container: inside the panel, p1 comes before p2 by their numbers, not
    // by document order.
    EXPECT_LT(order("p1"), order("p2"));
    // TabStop is on only where it is written True, so the panel, which has only a TabOrder, is not
    // a tab stop.
    EXPECT_TRUE(control<vcl::TWinControl>("Form1", "c")->TabStop());
    EXPECT_FALSE(control<vcl::TWinControl>("Form1", "p")->TabStop());
}

TEST_F(Loader, AnchorsAndPendingAnchors)
{
    const vcl::TAnchors all = vcl::setOf({vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom});
    // dbAnchors is a four-character text. The expectations map 2222 to all four sides, 2211 and
    // the empty text to the default anchors, and 1122 on a page control to right and bottom.
    ASSERT_TRUE(load(R"(<Host/><Form1>
        <TdbPanel Name="all" dbAnchors="2222"/><TdbPanel Name="lt" dbAnchors="2211"/><TdbPanel Name="none" dbAnchors=""/>
        <TdbPanel Name="holder"><TdbLabel Name="label" dbAnchors="2222"/></TdbPanel>
        <TdbLabel Name="bare"/>
        <TdbPageControl Name="pages" dbAnchors="1122"/>
      </Form1>)").ok);
    EXPECT_EQ(control<vcl::TControl>("Form1", "all")->Anchors(), all);
    EXPECT_EQ(control<vcl::TControl>("Form1", "lt")->Anchors(), vcl::defaultAnchors);
    EXPECT_EQ(control<vcl::TControl>("Form1", "none")->Anchors(), vcl::defaultAnchors);
    // A label's anchors wait in Anchors2 and are applied on the form's first show, which also sets
    // InitAnchors.
    auto* label = control<TdbLabel>("Form1", "label");
    EXPECT_EQ(label->Anchors(), vcl::defaultAnchors) << "pending until the first show";
    EXPECT_EQ(label->Anchors2(), all);
    auto* form = forms[1];
    EXPECT_FALSE(form->InitAnchors());
    form->Show();
    EXPECT_TRUE(form->InitAnchors());
    EXPECT_EQ(label->Anchors(), all);
    // A label with no dbAnchors at all gets an empty set, unlike the empty text above, which gave
    // the default anchors.
    EXPECT_EQ(control<TdbLabel>("Form1", "bare")->Anchors(), 0u) << "no anchors text: no anchors at all";
    EXPECT_EQ(control<TdbPageControl>("Form1", "pages")->Anchors(), vcl::setOf({vcl::akRight, vcl::akBottom}));
}

TEST_F(Loader, PageControlsAndSheets)
{
    ASSERT_TRUE(load(R"(<Host/><Form1>
        <TdbPageControl Name="pc" TabIndex="2">
          <TdbTabSheet Name="second" PageIndex="1" Caption="Second"><TdbEdit Name="inner"/></TdbTabSheet>
          <TdbTabSheet Name="first" PageIndex="0"/>
          <TdbTabSheet Name="third" PageIndex="2" dbEnabled="False" TabVisible="0"/>
        </TdbPageControl>
      </Form1>)").ok);
    auto* pages = control<TdbPageControl>("Form1", "pc");
    ASSERT_EQ(pages->PageCount(), 3);
    // Sheets are ordered by PageIndex, not by document order, and TabIndex 2 chooses the active
    // page.
    EXPECT_EQ(pages->Pages(0)->Name(), "first");
    EXPECT_EQ(pages->Pages(1)->Name(), "second");
    EXPECT_EQ(pages->ActivePageIndex(), 2);
    EXPECT_TRUE(pages->Pages(0)->Enabled());
    EXPECT_FALSE(pages->Pages(2)->Enabled());
    EXPECT_FALSE(pages->Pages(2)->TabVisible());
    // A sheet's children are parented to that sheet, here second at index 1.
    EXPECT_EQ(control<vcl::TControl>("Form1", "inner")->Parent(), pages->Pages(1));
}

TEST_F(Loader, ScaledFormsGrowOnDenseScreens)
{
    // At 144 dpi the factor against the default 96 is 1.5. It applies to the host and to Form2,
    // which is written Scaled, but not to Form1, which is unscaled without the attribute.
    ASSERT_TRUE(load(R"(<Host><TdbPanel Name="p" Left="10" Top="20" Width="100" Height="18"/></Host>
                        <Form1><TdbPanel Name="q" Left="10" Top="20" Width="100" Height="18"/></Form1>
                        <Form2 Scaled="True"><TdbPanel Name="r" Left="10" Top="20" Width="100" Height="18"/></Form2>)",
                     144).ok);
    // Left 10, Top 20, Width 100 and Height 18, each times 1.5, give 15, 30, 150 and 27.
    EXPECT_EQ(control<vcl::TControl>("Host", "p")->BoundsRect(), QRect(15, 30, 150, 27));
    EXPECT_EQ(control<vcl::TControl>("Form1", "q")->BoundsRect(), QRect(10, 20, 100, 18));
    EXPECT_EQ(control<vcl::TControl>("Form2", "r")->BoundsRect(), QRect(15, 30, 150, 27));
}

TEST_F(Loader, EventsReachTheSinkAndRunTheirFollowUps)
{
    // e searches incrementally through the button find, which is a search button, while other
    // points at save, which is not.
    ASSERT_TRUE(load(R"(<Host/><Form1 dbOnShow="FormShown">
        <TdbEdit Name="e" dbIncremSearch="find" dbOnChange="Changed"/>
        <TdbEdit Name="other" dbIncremSearch="save"/>
        <TdbButton Name="find" dbActionType="adbSearch"/>
        <TdbButton Name="save" dbActionType="adbSaveRecord"/>
      </Form1>)").ok);
    EXPECT_EQ(forms[1]->dbOnShow(), "FormShown");
    // Setting the text fires the change event through the sink's callScript, which records the
    // sender, the handler name and the script member that named it.
    control<TdbEdit>("Form1", "e")->SetText("abc");
    ASSERT_FALSE(sink.events.isEmpty());
    EXPECT_EQ(sink.events.last().sender, "e");
    EXPECT_EQ(sink.events.last().handler, "OnEditChange");
    EXPECT_EQ(sink.events.last().scriptMember, "dbOnChange");
    EXPECT_EQ(sink.clickedButtons, QStringList{"find"}) << "incremental search clicks its search button";
    control<TdbEdit>("Form1", "other")->SetText("x");
    EXPECT_EQ(sink.clickedButtons, QStringList{"find"}) << "a save button is no search";
}

TEST_F(Loader, GridAttributes)
{
    // The grids are loaded at 144 dpi so that the size attributes show scaling; plain shows the
    // defaults and lines overrides them.
    ASSERT_TRUE(load(R"(<Host/><Form1>
        <TdbStringGrid Name="plain"/>
        <TdbStringGrid Name="lines" Options="[goGrid]" AppearanceOptions="[aoHideFocus]" GridLinesStyle="lsFramed"
                       dbSortAsc="true" SecondClickEdit="False" FooterSize="20"/>
        <TdbTreeView Name="tree" DefaultRowHeight="18" dbForeignKey="groups.id" FirstEmptyItem="x" Form="frmGroup"/>
      </Form1>)", 144).ok);
    auto* plain = control<TdbStringGridEx>("Form1", "plain");
    // prop gives published sets as bracketed, comma-separated names, so these strings are the set
    // values of a grid with no attributes.
    EXPECT_EQ(prop(plain, "Options"), "[goDisableColumnMoving,goGrid,goHeader,goSecondClickEdit,goSelectFullRow]");
    EXPECT_EQ(prop(plain, "AppearanceOptions"), "[aoAlphaBlendedSelection]");
    EXPECT_EQ(prop(plain, "GridLinesStyle"), "lsActiveRows");
    EXPECT_EQ(prop(plain, "SelectionMoveDirection"), "mdDown");
    EXPECT_EQ(plain->SelectionColor(), vcl::clHighlight);
    EXPECT_TRUE(plain->SecondClickEdit());
    EXPECT_EQ(plain->dbItemID(), -1);
    EXPECT_EQ(plain->sqlValue(), "NULL");
    auto* lines = control<TdbStringGridEx>("Form1", "lines");
    EXPECT_EQ(prop(lines, "Options"), "[goGrid]");
    EXPECT_EQ(prop(lines, "AppearanceOptions"), "[aoHideFocus]");
    EXPECT_EQ(prop(lines, "GridLinesStyle"), "lsFramed");
    EXPECT_FALSE(lines->dbSortAsc());
    EXPECT_FALSE(lines->SecondClickEdit());
    EXPECT_EQ(lines->FooterSize(), 30) << "sizes scale with the screen";
    auto* tree = control<TdbTreeView>("Form1", "tree");
    // DefaultRowHeight 18 at a factor of 1.5 gives 27. dbForeignKey groups.id keeps only the part
    // after the dot, and FirstEmptyItem x reads as off.
    EXPECT_EQ(tree->DefaultRowHeight(), 27);
    EXPECT_EQ(tree->dbForeignKeyShort(), "id");
    EXPECT_FALSE(tree->FirstEmptyItem());
    EXPECT_TRUE(tree->ShowLines());
    EXPECT_EQ(tree->Form(), "frmGroup");
}

TEST_F(Loader, UnnamedControlsAreAllowed)
{
    // The body holds two unnamed edits and an unnamed panel with an unnamed edit inside; three
    // components are built, and the panel's child is not one of them.
    const auto result = load(R"(<Host/><Form1><TdbEdit Left="1"/><TdbEdit Left="2"/><TdbPanel><TdbEdit/></TdbPanel></Form1>)");
    ASSERT_TRUE(result.ok) << result.errorText.toStdString();
    EXPECT_EQ(forms[1]->ComponentCount(), 3) << "an unnamed container gets no children built";
}
