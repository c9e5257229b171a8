#pragma once
// Shared helpers of the report tests: the reports under tests/report/reports
// and datasets built in memory.
#include "platform/report/ReportData.h"
#include "platform/report/ReportPreparer.h"
#include "platform/report/ReportReader.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

// Report tests measure and draw text: they need a GUI application (offscreen).
struct ReportTest : ::testing::Test {
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "report_tests";
        static char* argv[] = {name};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
    }
};

inline QString reportFixture(const QString& name)
{
    return QString::fromUtf8(qgetenv("ZENTRA_SOURCE_DIR")) + QStringLiteral("/tests/report/reports/") + name;
}

inline report::Report loadReportFixture(const QString& name)
{
    report::ReadResult r = report::readReportFile(reportFixture(name));
    EXPECT_TRUE(r.usable) << r.error.toStdString();
    return std::move(r.report);
}

// Customers in three cities: 25 in Oslo, 25 in Bergen, 10 in Tromso; amounts 10, 20, ... per city.
inline std::unique_ptr<report::TableData> customerRows()
{
    std::vector<std::vector<QVariant>> rows;
    const std::pair<const char*, int> cities[] = {{"Oslo", 25}, {"Bergen", 25}, {"Tromso", 10}};
    for (const auto& [city, count] : cities)
        for (int i = 1; i <= count; ++i)
            rows.push_back({QString::fromLatin1(city), QStringLiteral("%1 customer %2").arg(QLatin1String(city)).arg(i),
                            double(i * 10)});
    return std::make_unique<report::TableData>(QStringList{"city", "name", "amount"}, std::move(rows));
}

// The texts of a page's items whose object has that name, in page order.
inline QStringList textsOf(const report::PreparedPage& page, const QString& objectName)
{
    QStringList texts;
    for (const report::PreparedItem& item : page.items)
        if (item.object->name == objectName)
            texts.append(item.text);
    return texts;
}

inline const report::PreparedItem* firstItem(const report::PreparedPage& page, const QString& objectName)
{
    for (const report::PreparedItem& item : page.items)
        if (item.object->name == objectName)
            return &item;
    return nullptr;
}
