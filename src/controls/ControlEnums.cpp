/*
 * Turns each name table from ControlEnumNames.h into a registered enumerated type whose values are
 * the table positions. The work is done once per process, however often registerControlEnums runs.
 */
#include "controls/ControlEnums.h"

#include "controls/ControlEnumNames.h"
#include "platform/vcl/Reflection.h"

#include <vector>

namespace zentra::controls {

namespace {

// N comes from the array type, so the whole table is registered; names are read as Latin-1.
template <size_t N>
void registerSequential(const char* typeName, const std::array<const char*, N>& names)
{
    std::vector<vcl::EnumValue> values;
    for (size_t i = 0; i < N; ++i)
        values.push_back({QString::fromLatin1(names[i]), int(i)});
    vcl::registerEnumType(vcl::EnumType(QString::fromLatin1(typeName), std::move(values)));
}

} // namespace

void registerControlEnums()
{
    // A function-local static is initialised once, even under concurrent calls, so later calls
    // register nothing again.
    static const bool registered = [] {
        registerSequential("TActionDbType", actionDbTypeNames);
        registerSequential("TReportOpenIn", reportOpenInNames);
        registerSequential("TTypeFileDatabase", fileDatabaseTypeNames);
        registerSequential("TMapType", mapTypeNames);
        registerSequential("TMapLanguage", mapLanguageNames);
        registerSequential("TGridLinesStyle", gridLinesStyleNames);
        registerSequential("TGridStyle", gridStyleNames);
        registerSequential("THeaderStyle", headerStyleNames);
        registerSequential("THomeEndBehaviour", homeEndBehaviourNames);
        registerSequential("TSelectionMoveDirection", selectionMoveDirectionNames);
        registerSequential("TSortedStyle", sortedStyleNames);
        registerSequential("TGridOption", gridOptionNames);
        registerSequential("TAppearanceOption", appearanceOptionNames);
        return true;
    }();
    // registered exists only to run the lambda, and Q_UNUSED silences the unused-variable warning.
    Q_UNUSED(registered);
}

} // namespace zentra::controls
