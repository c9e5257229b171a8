// Markers stored and shown by the record actions on both engines: the one
// position of a record, the child markers of a record with their extra
// fields, and the marker form that edits those fields.
#include "ActionsFixture.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbMap.h"

#include <QTimer>

namespace zentra::actions::testing {
namespace {

using controls::TdbMap;

class MapActions : public ActionsTest {
protected:
    TdbMap* storeMap() const { return control<TdbMap>(QStringLiteral("frmStore"), QStringLiteral("mapStore")); }
    TdbMap* visitMap() const { return control<TdbMap>(QStringLiteral("frmCustomer"), QStringLiteral("mapVisits")); }

    // The markers of a map as "lat,lng,id,field=value;..." texts.
    static QStringList markers(const TdbMap* map)
    {
        QStringList out;
        for (int i = 0; i < map->MarkerCount(); ++i) {
            const map::Marker& m = map->Model().marker(i);
            QString text = QStringLiteral("%1,%2,%3").arg(m.latitude).arg(m.longitude).arg(m.dbId);
            for (int f = 0; f < m.fields.size(); ++f)
                text += QLatin1Char(';') + m.fields[f] + QLatin1Char('=') + m.values.value(f).toString();
            out << text;
        }
        return out;
    }

    // Answers the marker form once the next modal loop runs: `body` fills it
    // and may confirm it; a form left open is cancelled.
    void answerMarkerForm(std::function<void()> body)
    {
        QTimer::singleShot(0, [this, body = std::move(body)] {
            forms::TAForm* visit = form(QStringLiteral("frmVisit"));
            body();
            if (visit->ModalResult() == vcl::mrNone)
                visit->Close();
        });
    }

    // Opens record `id` through the show button of the main form and runs `body` on the shown form.
    void showRecord(const QString& button, const QString& formName, int id, std::function<void()> body)
    {
        whenShown(formName, std::move(body));
        host->FillForm(id, control<controls::TdbButton>(QStringLiteral("frmMain"), button),
                       button == QLatin1String("btnOpenStore") ? QStringLiteral("stores") : QStringLiteral("customers"));
    }
};
ZENTRA_ON_BOTH_ENGINES(MapActions);

TEST_P(MapActions, ASingleMarkerIsSavedIntoItsRecordAndShownAgain)
{
    form(QStringLiteral("frmStore"))->NewRecordPrepare(QString(), -1);
    EXPECT_FALSE(storeMap()->ManyMarkers());
    control<controls::TdbEdit>(QStringLiteral("frmStore"), QStringLiteral("edtName"))->SetText(QStringLiteral("North"));
    storeMap()->AddMarker(52.5200004, -13.4049996, -1, QString());
    click(QStringLiteral("frmStore"), QStringLiteral("btnSave"));
    form(QStringLiteral("frmStore"))->NewRecordPrepare(QString(), -1);
    control<controls::TdbEdit>(QStringLiteral("frmStore"), QStringLiteral("edtName"))->SetText(QStringLiteral("Nowhere"));
    click(QStringLiteral("frmStore"), QStringLiteral("btnSave"));
    EXPECT_EQ(rows(QStringLiteral("SELECT name, lat, lng FROM stores ORDER BY id")),
              (QStringList{QStringLiteral("North|52.52|-13.405"), QStringLiteral("Nowhere|NULL|NULL")}));

    const int north = rows(QStringLiteral("SELECT id FROM stores WHERE name = 'North'")).value(0).toInt();
    QStringList shown;
    showRecord(QStringLiteral("btnOpenStore"), QStringLiteral("frmStore"), north, [&] { shown = markers(storeMap()); });
    EXPECT_EQ(shown, QStringList{QStringLiteral("52.52,-13.405,-1")});
    EXPECT_EQ(storeMap()->Model().centre().latitude, 52.52);
    const int nowhere = rows(QStringLiteral("SELECT id FROM stores WHERE name = 'Nowhere'")).value(0).toInt();
    showRecord(QStringLiteral("btnOpenStore"), QStringLiteral("frmStore"), nowhere, [&] { shown = markers(storeMap()); });
    EXPECT_TRUE(shown.isEmpty());
}

TEST_P(MapActions, ChildMarkersAreInsertedMovedDeletedAndShown)
{
    forms::TAForm* customer = form(QStringLiteral("frmCustomer"));
    customer->NewRecordPrepare(QString(), -1);
    TdbMap* map = visitMap();
    EXPECT_TRUE(map->ManyMarkers());
    EXPECT_EQ(map->MarkerFields, (QStringList{QStringLiteral("note"), QStringLiteral("done")}));
    EXPECT_EQ(map->MarkerComponents, (QStringList{QStringLiteral("edtNote"), QStringLiteral("chkDone")}));

    control<controls::TdbEdit>(QStringLiteral("frmCustomer"), QStringLiteral("edtName"))->SetText(QStringLiteral("Ann"));
    map->Model().marker(map->AddMarker(1.5, 2.5, -1, QString())).appendField(QStringLiteral("note"), QStringLiteral("gate"));
    map->Model().marker(0).appendField(QStringLiteral("done"), true);
    map->AddMarker(3.5, 4.5, -1, QString());
    click(QStringLiteral("frmCustomer"), QStringLiteral("btnSave"));
    const int ann = rows(QStringLiteral("SELECT id FROM customers")).value(0).toInt();
    ASSERT_GT(ann, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT lat, lng, note, done FROM visits WHERE id_customers = %1 ORDER BY lat").arg(ann)),
              (QStringList{QStringLiteral("1.5|2.5|gate|1"), QStringLiteral("3.5|4.5|NULL|NULL")}));
    // The saved markers carry their record ids now, so saving again adds nothing.
    ASSERT_EQ(map->MarkerCount(), 2);
    EXPECT_GT(map->Model().marker(0).dbId, 0);

    map->FollowUp(QStringLiteral("OnDefaultMarkerDragEnd"), {QString(), 0, 10.0, 20.0});
    map->FollowUp(QStringLiteral("OnDefaultMarkerClick"), {QString(), 1, 3.5, 4.5, false, true, false});
    map->DeleteMarker();
    map->AddMarker(5, 6, -1, QString());
    auto* save = control<controls::TdbButton>(QStringLiteral("frmCustomer"), QStringLiteral("btnSave"));
    save->SetdbGeneralTableId(ann);
    click(QStringLiteral("frmCustomer"), QStringLiteral("btnSave"));
    EXPECT_EQ(rows(QStringLiteral("SELECT lat, lng, note FROM visits WHERE id_customers = %1 ORDER BY lat").arg(ann)),
              (QStringList{QStringLiteral("5|6|NULL"), QStringLiteral("10|20|gate")}));

    // Rows without a usable position give no marker.
    const qint64 other = insert(QStringLiteral("INSERT INTO customers (name) VALUES ('Bob')"));
    insert(QStringLiteral("INSERT INTO visits (id_customers, lat, lng, note) VALUES (%1, NULL, 1, 'no lat')").arg(ann));
    insert(QStringLiteral("INSERT INTO visits (id_customers, lat, lng, note) VALUES (%1, 999, 1, 'none')").arg(ann));
    insert(QStringLiteral("INSERT INTO visits (id_customers, lat, lng, note) VALUES (%1, 7, 8, 'Bob''s')").arg(other));
    QStringList shown;
    showRecord(QStringLiteral("btnOpenCustomer"), QStringLiteral("frmCustomer"), ann, [&] { shown = markers(visitMap()); });
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("10,20,"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral(";note=gate;done=true"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("5,6,"))) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral(";note=;done="))) << shown[1].toStdString();
}

TEST_P(MapActions, TheMarkerFormEditsAMarkersFieldsWithoutWriting)
{
    form(QStringLiteral("frmCustomer"))->NewRecordPrepare(QString(), -1);
    TdbMap* map = visitMap();
    map->FollowUp(QStringLiteral("OnDefaultMapClick"), {45.0, 7.0, 0, 0, false, true, false});
    answerMarkerForm([&] {
        EXPECT_TRUE(form(QStringLiteral("frmVisit"))->IsMarkerForm());
        control<controls::TdbEdit>(QStringLiteral("frmVisit"), QStringLiteral("edtNote"))->SetText(QStringLiteral("Dock"));
        control<controls::TdbCheckBox>(QStringLiteral("frmVisit"), QStringLiteral("chkDone"))->SetChecked(true);
        click(QStringLiteral("frmVisit"), QStringLiteral("btnSaveVisit"));
    });
    map->SetMarker();
    EXPECT_EQ(markers(map), QStringList{QStringLiteral("45,7,-1;note=Dock;done=true")});
    EXPECT_FALSE(form(QStringLiteral("frmVisit"))->IsMarkerForm());
    EXPECT_EQ(count(QStringLiteral("visits")), 0);

    // A double click opens the marker's values; the changed ones come back.
    QString shownNote;
    answerMarkerForm([&] {
        auto* note = control<controls::TdbEdit>(QStringLiteral("frmVisit"), QStringLiteral("edtNote"));
        shownNote = note->Text();
        note->SetText(QStringLiteral("Dock 2"));
        control<controls::TdbCheckBox>(QStringLiteral("frmVisit"), QStringLiteral("chkDone"))->SetChecked(false);
        click(QStringLiteral("frmVisit"), QStringLiteral("btnSaveVisit"));
    });
    map->FollowUp(QStringLiteral("OnDefaultMarkerDblClick"), {QString(), 0, 45.0, 7.0});
    EXPECT_EQ(shownNote, QStringLiteral("Dock"));
    EXPECT_EQ(markers(map), QStringList{QStringLiteral("45,7,-1;note=Dock 2;done=false")});
    EXPECT_FALSE(map->Model().marker(0).dataChanged); // not stored yet: it is inserted whole

    // Cancelling the form of a new marker removes the marker again.
    answerMarkerForm([] {});
    map->SetMarker();
    EXPECT_EQ(map->MarkerCount(), 1);
}

TEST_P(MapActions, AFailingMarkerQueryIsShownAndKeepsTheMarkers)
{
    TdbMap* map = visitMap();
    map->AddMarker(1, 1, 3, QString());
    map->SetdbTable(QStringLiteral("no_such_table"));
    map->ShowChildMarkers(QStringLiteral("id_customers"), 1);
    // The error box, then (answered Yes) the statement.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.startsWith(QStringLiteral("SELECT "))) << boxes[1].text.toStdString();
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Error message: "))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("frmCustomer.mapVisits"))) << boxes[0].text.toStdString();
    EXPECT_EQ(map->MarkerCount(), 1);
}

} // namespace
} // namespace zentra::actions::testing
