#pragma once
// A grid as the layout operations see it: named columns with widths.
#include "app/uSaveSettings.h"

#include <vector>

struct FakeGrid : zentra::GridLayoutTarget {
    FakeGrid(QString form, QString grid, bool used = true) : form(std::move(form)), grid(std::move(grid)), used(used) {}

    QString layoutFormName() const override { return form; }
    QString layoutGridName() const override { return grid; }
    int layoutColumnCount() const override { return static_cast<int>(widths.size()); }
    void appendTextColumns(int count) override { widths.insert(widths.end(), count, kDefaultWidth); }
    int layoutColumnWidth(int column) const override { return widths.at(column); }
    void setLayoutColumnWidth(int column, int width) override { widths.at(column) = width; }
    bool layoutUsed() const override { return used; }

    static constexpr int kDefaultWidth = 64;
    QString form;
    QString grid;
    bool used;
    std::vector<int> widths;
};
