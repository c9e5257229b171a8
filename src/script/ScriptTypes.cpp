#include "script/ScriptTypes.h"

#include "platform/pascal/Engine.h"

namespace zentra {

namespace {

struct EnumDef {
    const char16_t* name;
    const char16_t* values;
};

// A set type with the enumeration of its elements.
struct SetDef {
    const char16_t* name;
    const char16_t* element;
    const char16_t* values;
};

const SetDef kSets[] = {
    {u"TGridOptions", u"TGridOption",
     u"goArrowKeyExitEditing, goCanHideColumn, goDisableColumnMoving, goDisableKeys, goEscClearEdit, goFooter, goGrid, "
     u"goHeader, goIndicator, goInput, goLockFixedCols, goMultiSelect, goRowResizing, goRowMoving, goSecondClickEdit, "
     u"goSelectFullRow, goUseDefaultValues, goInplaceEditEvents"},
    {u"TColumnOptions", u"TColumnOption",
     u"coAutoSize, coCanClick, coCanInput, coCanSort, coDisableMoving, coDontHighlight, coEditing, coEditorAutoSelect, "
     u"coFixedSize, coImageForIcon, coPublicUsing, coFullResort, coSearchColumn, coShowTextFitHint, coTextForCaption"},
    {u"TfrxPreviewButtons", u"TfrxPreviewButton",
     u"pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbOutline, pbPageSetup, pbTools, pbEdit, pbNavigator, "
     u"pbExportQuick, pbNoClose, pbNoFullScreen, pbNoEmail"},
    {u"TAppearanceOptions", u"TAppearanceOption",
     u"ao3DGridLines, aoAlphaBlendedSelection, aoBoldTextSelection, aoDontFillCells, aoHideFocus, aoHideSelection, "
     u"aoHighlightSlideCells, aoHintMarks, aoIndicateSelectedCell, aoIndicateSortedColumn"},
    {u"TNxHtmlSaveSettings", u"TNxHtmlSaveSetting", u"hsAllRows, hsCreateStyleSheet, hsSaveHeaders, hsSaveFooter, hsSaveCaption"},
    {u"TRegExOptions", u"TRegExOption",
     u"roNone, roIgnoreCase, roMultiLine, roExplicitCapture, roCompiled, roSingleLine, roIgnorePatternSpace"},
};

const EnumDef kEnums[] = {
    {u"TFormulaKind", u"fkNone, fkAverage, fkCount, fkDistinct, fkMaximum, fkMinimum, fkSum, fkCustom"},
    {u"TActionDbType", u"adbNone, adbSearch, adbNewRecord, adbSaveRecord, adbShowRecord, adbDelete, adbSQL, "
                       u"adbReportNoSQL, adbReport, adbShowForm, adbCloseForm, adbGridToExcel"},
    {u"TWrapKind", u"wkNone, wkEllipsis, wkPathEllipsis, wkWordWrap"},
    {u"TVerticalAlignment", u"taAlignTop, taAlignBottom, taVerticalCenter"},
    {u"TBestFitMode", u"bfBoth, bfCells, bfHeader"},
    {u"TBiDiMode", u"bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly"},
    {u"TSortKind", u"skAscending, skDescending"},
    {u"THeaderOrientation", u"hoHorizontal, hoVertical"},
    {u"THeaderStyle", u"hsAuto, hsFlatBorders, hsOffice2007, hsOffice2010, hsOldStyle, hsOutlook, hsVista"},
    {u"TMenuAutoFlag", u"maAutomatic, maManual"},
    {u"TMenuItemAutoFlag", u"maAutomatic, maManual, maParent"},
    {u"TSortType", u"stAlphabetic, stBoolean, stCaseInsensitive, stCustom, stNumeric, stDate, stIP, stUnicodeAlphabetic"},
    {u"TFormatMaskKind", u"mkText, mkFloat"},
    {u"TDefaultMonitor", u"dmDesktop, dmPrimary, dmMainForm, dmActiveForm"},
    {u"TPosition", u"poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, "
                   u"poMainFormCenter, poOwnerFormCenter"},
    {u"TColorDepth", u"cdDefault, cdDeviceDependent, cd4Bit, cd8Bit, cd16Bit, cd24Bit, cd32Bit"},
    {u"TSlideCatpionLocation", u"clLeft, clTop"},
    {u"TGeocodingResult", u"erOk, erZeroResults, erOverQueryLimit, erRequestDenied, erInvalidRequest, erOtherProblem"},
    {u"TChildRowPosition", u"crFirst, crLast"},
    {u"TReportOpenIn", u"rpoPreview, rpoPrint, rpoPrintQuick, rpoExcel, rpoWord, rpoPDF, rpoHTML, rpoODT, rpoODS, "
                       u"rpoJPEG, rpoTIFF, rpoDesigner"},
    {u"TParity", u"paNone, paOdd, paEven, paMark, paSpace"},
    {u"TStopBits", u"sb1, sb1_5, sb2"},
    {u"TMapType", u"mtDefault, mtSatellite, mtHybrid, mtTerrain"},
    {u"TPolygonType", u"ptPath, ptCircle, ptRectangle"},
    {u"TErrorType", u"etGMapsProblem, etScreenshotProblem, etJavascriptError, etNotValidMarker, "
                    u"etStreetViewUnknownError, etStreetViewNoResults, etInvalidWaypoint"},
    {u"TMarkerIconColor", u"icBlue, icDefault, icGreen, icRed, icPurple"},
    {u"TImgType", u"itBitmap, itJpeg, itPng"},
    {u"TLanguageName",
     u"lnDefault, lnArabic, lnBasque, lnBulgarian, lnBengali, lnCatalan, lnCzech, lnDanish, lnGerman, lnGreek, "
     u"lnEnglish, lnEnglish_Australian, lnEnglish_GreatBritain, lnSpanish, lnFarsi, lnFinnish, lnFilipino, lnFrench, "
     u"lnGalician, lnGujarati, lnHindi, lnCroatian, lnHungarian, lnIndonesian, lnItalian, lnHebrew, lnJapanese, "
     u"lnKannada, lnKorean, lnLithuanian, lnLatvian, lnMalayalam, lnMarathi, lnDutch, lnNorwegian, lnPolish, "
     u"lnPortuguese, lnPortuguese_Brazil, lnPortuguese_Portugal, lnRomanian, lnRussian, lnSlovak, lnSlovenian, "
     u"lnSerbian, lnSwedish, lnTagalog, lnTamil, lnTelugu, lnThai, lnTurkish, lnUkrainian, lnVietnamese, "
     u"lnChinese_Simplified, lnChinese_Tradtional"},
    {u"TMyProtocol", u"mpDefault, mpTCP, mpPipe, mpMemory, mpSSL, mpHttp"},
};

struct ConstDef {
    const char16_t* name;
    int64_t value;
};

const ConstDef kConstants[] = {
    // Window placement
    {u"HWND_TOPMOST", -1}, {u"HWND_NOTOPMOST", -2}, {u"HWND_TOP", 0}, {u"HWND_BOTTOM", 1},
    {u"SWP_NOSIZE", 0x1}, {u"SWP_NOMOVE", 0x2}, {u"SWP_NOZORDER", 0x4}, {u"SWP_NOREDRAW", 0x8},
    {u"SWP_NOACTIVATE", 0x10}, {u"SWP_FRAMECHANGED", 0x20}, {u"SWP_SHOWWINDOW", 0x40}, {u"SWP_HIDEWINDOW", 0x80},
    {u"SWP_NOCOPYBITS", 0x100}, {u"SWP_NOOWNERZORDER", 0x200}, {u"SWP_NOSENDCHANGING", 0x400},
    {u"SWP_DRAWFRAME", 0x20}, {u"SWP_NOREPOSITION", 0x200}, {u"SWP_DEFERERASE", 0x2000},
    {u"SWP_ASYNCWINDOWPOS", 0x4000},
    // Message boxes
    {u"MB_OK", 0}, {u"MB_OKCANCEL", 1}, {u"MB_ABORTRETRYIGNORE", 2}, {u"MB_YESNOCANCEL", 3}, {u"MB_YESNO", 4},
    {u"MB_RETRYCANCEL", 5}, {u"MB_HELP", 0x4000}, {u"MB_ICONHAND", 0x10}, {u"MB_ICONSTOP", 0x10},
    {u"MB_ICONERROR", 0x10}, {u"MB_ICONQUESTION", 0x20}, {u"MB_ICONEXCLAMATION", 0x30}, {u"MB_ICONWARNING", 0x30},
    {u"MB_ICONASTERISK", 0x40}, {u"MB_ICONINFORMATION", 0x40}, {u"MB_DEFBUTTON1", 0}, {u"MB_DEFBUTTON2", 0x100},
    {u"MB_DEFBUTTON3", 0x200}, {u"MB_DEFBUTTON4", 0x300},
    // Dialog results
    {u"IDOK", 1}, {u"IDCANCEL", 2}, {u"IDABORT", 3}, {u"IDRETRY", 4}, {u"IDIGNORE", 5}, {u"IDYES", 6}, {u"IDNO", 7},
    {u"IDTRYAGAIN", 10}, {u"IDCONTINUE", 11}, {u"IDTIMEOUT", 32000},
    // Help
    {u"HH_DISPLAY_TOC", 1}, {u"HH_DISPLAY_INDEX", 2}, {u"HH_DISPLAY_SEARCH", 3},
    // Window styles
    {u"WS_EX_APPWINDOW", 0x40000}, {u"GWL_EXSTYLE", -20},
    // Languages
    {u"LANG_NEUTRAL", 0x00}, {u"LANG_INVARIANT", 0x7f}, {u"LANG_AFRIKAANS", 0x36}, {u"LANG_ALBANIAN", 0x1c},
    {u"LANG_ARABIC", 0x01}, {u"LANG_BASQUE", 0x2d}, {u"LANG_BELARUSIAN", 0x23}, {u"LANG_BULGARIAN", 0x02},
    {u"LANG_CATALAN", 0x03}, {u"LANG_CHINESE", 0x04}, {u"LANG_CROATIAN", 0x1a}, {u"LANG_CZECH", 0x05},
    {u"LANG_DANISH", 0x06}, {u"LANG_DUTCH", 0x13}, {u"LANG_ENGLISH", 0x09}, {u"LANG_ESTONIAN", 0x25},
    {u"LANG_FAEROESE", 0x38}, {u"LANG_FARSI", 0x29}, {u"LANG_FINNISH", 0x0b}, {u"LANG_FRENCH", 0x0c},
    {u"LANG_GERMAN", 0x07}, {u"LANG_GREEK", 0x08}, {u"LANG_HEBREW", 0x0d}, {u"LANG_HUNGARIAN", 0x0e},
    {u"LANG_ICELANDIC", 0x0f}, {u"LANG_INDONESIAN", 0x21}, {u"LANG_ITALIAN", 0x10}, {u"LANG_JAPANESE", 0x11},
    {u"LANG_KOREAN", 0x12}, {u"LANG_LATVIAN", 0x26}, {u"LANG_LITHUANIAN", 0x27}, {u"LANG_NORWEGIAN", 0x14},
    {u"LANG_POLISH", 0x15}, {u"LANG_PORTUGUESE", 0x16}, {u"LANG_ROMANIAN", 0x18}, {u"LANG_RUSSIAN", 0x19},
    {u"LANG_SERBIAN", 0x1a}, {u"LANG_SLOVAK", 0x1b}, {u"LANG_SLOVENIAN", 0x24}, {u"LANG_SPANISH", 0x0a},
    {u"LANG_SWEDISH", 0x1d}, {u"LANG_THAI", 0x1e}, {u"LANG_TURKISH", 0x1f}, {u"LANG_UKRAINIAN", 0x22},
    {u"LANG_VIETNAMESE", 0x2a},
    // File attributes
    {u"faReadOnly", 1}, {u"faHidden", 2}, {u"faSysFile", 4}, {u"faDirectory", 16}, {u"faArchive", 32},
    {u"faNormal", 128}, {u"faTemporary", 256}, {u"faSymLink", 1024}, {u"faCompressed", 2048},
    {u"faEncrypted", 16384}, {u"faAnyFile", 511},
    // Window messages
    {u"WM_CREATE", 0x01}, {u"WM_DESTROY", 0x02}, {u"WM_ACTIVATE", 0x06}, {u"WM_SETFOCUS", 0x07},
    {u"WM_KILLFOCUS", 0x08}, {u"WM_ENABLE", 0x0a}, {u"WM_SETTEXT", 0x0c}, {u"WM_GETTEXT", 0x0d},
    {u"WM_PAINT", 0x0f}, {u"WM_CLOSE", 0x10}, {u"WM_QUIT", 0x12}, {u"WM_SHOWWINDOW", 0x18},
    {u"WM_KEYDOWN", 0x100}, {u"WM_KEYUP", 0x101}, {u"WM_MOUSEMOVE", 0x200}, {u"WM_LBUTTONDOWN", 0x201},
    {u"WM_LBUTTONUP", 0x202}, {u"WM_LBUTTONDBLCLK", 0x203}, {u"WM_RBUTTONDOWN", 0x204}, {u"WM_RBUTTONUP", 0x205},
    {u"WM_RBUTTONDBLCLK", 0x206}, {u"WM_MBUTTONDOWN", 0x207}, {u"WM_MBUTTONUP", 0x208},
    {u"WM_MBUTTONDBLCLK", 0x209}, {u"WM_MOUSEWHEEL", 0x20a},
    // Registry
    {u"HKEY_CLASSES_ROOT", 0x80000000LL}, {u"HKEY_CURRENT_USER", 0x80000001LL}, {u"HKEY_LOCAL_MACHINE", 0x80000002LL},
    {u"HKEY_USERS", 0x80000003LL}, {u"HKEY_PERFORMANCE_DATA", 0x80000004LL}, {u"HKEY_CURRENT_CONFIG", 0x80000005LL},
    {u"HKEY_DYN_DATA", 0x80000006LL}, {u"KEY_ALL_ACCESS", 0xF003F}, {u"KEY_READ", 0x20019}, {u"KEY_WRITE", 0x20006},
};

} // namespace

void registerScriptTypes(pascal::Engine& engine)
{
    for (const SetDef& s : kSets) {
        engine.addEnum(s.element, s.values);
        engine.addEnumSet(s.name, s.element);
    }
    for (const EnumDef& e : kEnums)
        engine.addEnum(e.name, e.values);
    for (const ConstDef& c : kConstants)
        engine.addConst(c.name, u"Integer", pascal::Value::integer(c.value));
}

} // namespace zentra
