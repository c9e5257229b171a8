// Any settings.ini must read without crashing or hanging, and the grid widths
// read from it must come back unchanged after they are saved and read again.
#include "app/state/AppState.h"
#include "app/uSaveSettings.h"
#include "platform/vcl/Dialogs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Grid : zentra::GridLayoutTarget {
    Grid(const char* form, const char* grid) : form(form), grid(grid) {}
    QString layoutFormName() const override { return form; }
    QString layoutGridName() const override { return grid; }
    int layoutColumnCount() const override { return static_cast<int>(widths.size()); }
    void appendTextColumns(int count) override { widths.insert(widths.end(), count, 64); }
    int layoutColumnWidth(int column) const override { return widths.at(column); }
    void setLayoutColumnWidth(int column, int width) override { widths.at(column) = width; }
    bool layoutUsed() const override { return true; }
    QString form, grid;
    std::vector<int> widths;
};

// Memory-backed when the system has such a folder: every input rewrites
// settings.ini several times, and a disk flushes each rewritten file on close.
QString sandboxTemplate()
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/zentra-fuzz-settings-XXXXXX");
}

struct Sandbox {
    Sandbox() : dir(sandboxTemplate())
    {
        // Keep the per-user store and any saved password inside the sandbox.
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        zentra::appState().settingsFolder = dir.path() + "/";
        zentra::appState().executableName = "fuzz.exe";
        vcl::setMessageInterceptor([](const vcl::MessageRequest& r) { return r.defaultResult; });
    }
    QTemporaryDir dir;
};

std::vector<Grid> loadedGrids()
{
    std::vector<Grid> grids{{"Form1", "Grid1"}, {"Form1", "Grid2"}, {"frmMain", "dbGrid"}};
    std::vector<zentra::GridLayoutTarget*> targets;
    for (Grid& g : grids)
        targets.push_back(&g);
    zentra::LoadGridLayout(targets);
    return grids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Sandbox sandbox;
    QFile file(zentra::settingsFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    zentra::ReadOptions();
    zentra::ConnectionFields fields;
    zentra::ReadConnectionSettings(fields);

    std::vector<Grid> first = loadedGrids();
    for (const Grid& g : first)
        if (g.widths.size() > static_cast<size_t>(zentra::kMaxSavedGridColumns))
            std::abort();
    std::vector<zentra::GridLayoutTarget*> targets;
    for (Grid& g : first)
        targets.push_back(&g);
    if (!zentra::SaveGridLayout(targets))
        std::abort();
    const std::vector<Grid> second = loadedGrids();
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i].widths != second[i].widths)
            std::abort();
    return 0;
}
