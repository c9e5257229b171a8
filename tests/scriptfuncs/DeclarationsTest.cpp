// Every global function is registered under its declaration text exactly,
// and scripts compile against those declarations.
#include "ScriptFixture.h"

#include "script/ScriptBridge.h"
#include "script/functions/ScriptFunctions.h"

#include <set>

namespace {

// The declarations as authors read them, character for character. The
// routines the interpreter itself serves (ExtractFilePath, IntToHex,
// WeekOfTheYear, IncMonth, ...) are not among them: each has one registration.
const char16_t* const kDeclarations[] = {
    u"function SQLExecute(s: String): Variant",
    u"function SQLQuery(SQL: String; var Results: TDataSet): integer",
    u"function Last_Insert_id: integer",
    u"function Total_changes: integer",
    u"procedure UpdateDatabase(TableName: string)",
    u"function escape_special_characters(Str: string): string",
    u"function SQLDateTimeToDateTime (const DateTime: string) : TDateTime",
    u"function BeginSQLiteTransaction: TDBXSqliteTransaction",
    u"procedure CommitSQLiteTransaction(Transaction: TDBXSqliteTransaction)",
    u"function CreateDatabaseTablesMySQL: boolean",
    u"function SaveFileFromDataBase (TableName, FieldName: string; id: integer; DestFolder: string=''): string",
    u"function DataSetToXML(DataSet: TDataSet; const FileName: string): boolean",
    u"procedure ShowRecord(Form: TForm; TableName: string; id: integer)",
    u"procedure ShowRecordEx(Form: TForm; TableName: string; id: integer; MySQLConnection: TMyConnection = nil)",
    u"procedure NewRecord(Form: TAForm; ParentTable: string = ''; ParentId: Integer = -1)",
    u"function OpenFile(FileName: string; OpenWith: string = '');",
    u"function FileExists(const FileName: string): boolean;",
    u"function DirectoryExists(const Directory: string): boolean",
    u"function GetFilesList(Path: string; ext: string = '*.*'; SubDirs: boolean = True): string",
    u"function GetDirectories(Path: string; SearchPattern: string = '*'): string",
    u"function RemoveDir(const Dir: string): Boolean",
    u"function CreateDir(Dir: string): boolean",
    u"function ForceDirectories(Dir: string): boolean",
    u"procedure DirectoryCopy(const SourceDirName, DestDirName: string)",
    u"procedure DirectoryMove(const SourceDirName, DestDirName: string)",
    u"function CopyFile(ExistingFileName, NewFileName: string; bFailIfExists: boolean = False): boolean",
    u"function DeleteFile(const FileName: string): Boolean",
    u"function RenameFile(const OldName, NewName: string): Boolean",
    u"function ExtractFileDrive(const FileName: string): string",
    u"function GetTempFileName: string",
    u"procedure WriteLnToFile(const FileName: string; text: string)",
    u"function SelectDirectory(const Caption: string; const Root: String; var Directory: string; optNewFolder: boolean = False; optShowFiles: boolean = False) : Boolean",
    u"function GetFileSize(const FileName: string): Int64",
    u"function CreatedFileTime(const FileName: string; var FileTime: TDateTime): boolean",
    u"function ModifiedFileTime(const FileName: string; var FileTime: TDateTime): boolean",
    u"function AccessedFileTime(const FileName: string; var FileTime: TDateTime): boolean",
    u"function GetFileCreationTime(const FileName: string): TDateTime",
    u"function GetFileLastWriteTime(const FileName: string): TDateTime",
    u"function GetFileLastAccessTime(const FileName: string): TDateTime",
    u"procedure CompressDirectory(DirectoryName, ZlibFilename: string)",
    u"procedure CompressFile(FileName, ZlibFilename: string)",
    u"procedure DecompressFiles(const ZlibFilename, DestDirectory : string)",
    u"function JpegResize(InJpgFile, OutJpgFile: string; NewWidth: integer = -1; NewHeight: integer = -1; Quality: integer = 80)",
    u"function PictureResizeToJpg(InFile, OutFile: string; NewWidth: integer = -1; NewHeight: integer = -1; Quality: integer = 80)",
    u"function OpenURL(Url: string);",
    u"function HTTPGet(Url: string; EnableExeption: boolean = False): string",
    u"function HTTPGetFile(Url: string; SaveToFile: string; EnableExeption: boolean = False): boolean",
    u"function HTTPPost(Url: string; ASource: TStrings): string",
    u"function HTTPEncode(const AStr: string): string",
    u"function SendMail(Host, Username, Password: string; Port: integer; FromAddress, Recipient, Subject, Msg: string; FileName: string=''): boolean",
    u"function Ping(Host: string; RaiseException: boolean = false; Timeout: integer = 1000): boolean",
    u"function PingEx(Host: string; Times: integer; var AvgMS: Double): boolean",
    u"function GetIPAddress: string",
    u"function GetAdaptersInfo(var slMac: TStringList; var slFriendlyName: TStringList; var slDescription: TStringList; var slType: TStringList): boolean",
    u"function GetFirstMacAddress: string",
    u"function StrToMD5 (s: string): string",
    u"function EncodeString(const Input: string): string",
    u"function DecodeString(const Input: string): string",
    u"function EncryptFileRC5(FileName: string; Key: string): boolean",
    u"function DecryptFileRC5(FileName: string; Key: string): boolean",
    u"function EncryptStreamRC5(Stream: TStream; Key: string): boolean",
    u"function DecryptStreamRC5(Stream: TStream; Key: string): boolean",
    u"function EncryptRC5(Text: string; Key: string): string",
    u"function DecryptRC5(Text: string; Key: string): string",
    u"function ToWords(value: real; currencyName: string = 'usd'; qDec: integer = 2; Fraction: boolean = false): string",
    u"function ToWordsRu(value: real; currencyName: string = 'rub'; qDec: integer = 2; Fraction: boolean = false): string",
    u"function StrToCurrency(s: string; DecimalSeparator: Char = '.'; ThousandSeparator: Char = ','): Currency",
    u"function DecimalSeparator: string",
    u"function RGB(r, g, b: Byte): TColor",
    u"function Calculator(const Expression: string): variant",
    u"function ObjectToInt(Object: TObject): integer",
    u"function WeekOfTheYear2 (const AValue: TDateTime; var AYear: Word): Word",
    u"function GetUserName: string",
    u"function GetComputerName: string",
    u"function GetEnvironmentVariable(const VarName: string): string",
    u"function ParamStr(Index: Integer): string",
    u"function ParamCount: Integer",
    u"function GetTickCount: cardinal",
    u"procedure Sleep(milliseconds: integer)",
    u"function GetHardDiskSerial(DriveLetter: string): string",
    u"function ChangeKeyboardLayout(Lang: integer): Boolean",
    u"procedure ClipboardSet(text: string)",
    u"function ClipboardGet: string",
    u"procedure MessageBeep(TypeSound: integer)",
    u"procedure Beep(Freq, Duration: integer)",
    u"function PlaySound(FileName: string): boolean",
    u"function MessageBox(const Text, Caption: string; Flags: Longint): Integer",
    u"function MessageDlgTimeOut(Msg, Caption: string; Flags: integer; Milliseconds: integer)",
    u"procedure ShowHint(Ctrl: TControl; Msg: string; x: integer = -1; y: integer = -1)",
    u"function FindWindow(ClassName, WindowName: string): integer",
    u"function SetParent(hWndChild, hWndNewParent: integer): integer",
    u"function SetWindowPos(hWnd: integer; hWndInsertAfter: integer; X, Y, cx, cy: Integer; uFlags: integer): boolean",
    u"function SetWindowLong(hWnd: Integer; nIndex: Integer; dwNewLong: Integer): Integer",
    u"function GetWindowLong(hWnd: Integer; nIndex: Integer): Integer",
    u"function PostMessage(hWnd, Msg, wParam, lParam: integer): integer",
    u"procedure GetCursorPos(var X, Y: integer)",
    u"function KillTask(ExeFileName: string): Integer",
    u"procedure Translate(NameMessage: string; Value: string)",
    u"procedure ChartPreview(AOwner: TComponent; TeePanel: TCustomTeePanel)",
};

std::u16string upperName(const std::u16string& declaration)
{
    return pascal::upper(pascal::parseSignature(declaration).name);
}

TEST(Declarations, TheTableHoldsExactlyTheDeclaredTexts)
{
    scriptfuncs::ensureApplication();
    pascal::Engine engine;
    zentra::ScriptBridge bridge(engine, {});
    std::set<std::u16string> table;
    for (const zentra::ScriptFunction& f : zentra::scriptFunctions(bridge))
        EXPECT_TRUE(table.insert(f.declaration).second) << "twice: " << pascal::toUtf8(f.declaration);
    const std::set<std::u16string> expected(std::begin(kDeclarations), std::end(kDeclarations));
    for (const std::u16string& d : expected)
        EXPECT_TRUE(table.count(d)) << "missing: " << pascal::toUtf8(d);
    for (const std::u16string& d : table)
        EXPECT_TRUE(expected.count(d)) << "not declared: " << pascal::toUtf8(d);
}

TEST(Declarations, EveryDeclarationIsRegisteredWithItsParameters)
{
    scriptfuncs::ensureApplication();
    pascal::Engine engine;
    zentra::ScriptBridge bridge(engine, {});
    bridge.registerComponentModel();
    zentra::registerScriptFunctions(engine, bridge);
    for (const std::u16string declaration : kDeclarations) {
        const pascal::Signature expected = pascal::parseSignature(declaration);
        const pascal::HostFunction* registered = engine.findFunction(upperName(declaration));
        ASSERT_NE(registered, nullptr) << pascal::toUtf8(declaration);
        EXPECT_EQ(registered->sig.name, expected.name);
        EXPECT_EQ(registered->sig.isFunction, expected.isFunction) << pascal::toUtf8(declaration);
        EXPECT_EQ(registered->sig.resultType, expected.resultType) << pascal::toUtf8(declaration);
        ASSERT_EQ(registered->sig.params.size(), expected.params.size()) << pascal::toUtf8(declaration);
        for (size_t i = 0; i < expected.params.size(); ++i) {
            EXPECT_EQ(registered->sig.params[i].name, expected.params[i].name);
            EXPECT_EQ(registered->sig.params[i].byRef, expected.params[i].byRef);
            EXPECT_EQ(registered->sig.params[i].hasDefault, expected.params[i].hasDefault);
        }
    }
}

using Calls = scriptfuncs::ScriptFixture;

// Wrong argument counts are compile errors with a position, as for any routine.
TEST_F(Calls, WrongArgumentCountsAreCompileErrors)
{
    const char* const programs[] = {
        "begin FileExists; end.",
        "begin ExtractFileName('a', 'b'); end.",
        "begin SendMail('h'); end.",
    };
    for (const char* program : programs) {
        EXPECT_FALSE(runProgram(QString::fromLatin1(program))) << program;
        ASSERT_FALSE(boxes.empty()) << program;
        EXPECT_TRUE(boxText().contains(QStringLiteral(" at 1:"))) << boxText().toStdString();
    }
}

// Odd values are script errors with a position, never a crash.
TEST_F(Calls, OddArgumentValuesAreScriptErrors)
{
    const char* const statements[] = {
        "IntToHex('abc', 2);",
        "HTTPPost('http://127.0.0.1:1/', nil);",
        "EncryptStreamRC5(nil, 'k');",
        "ShowHint(nil, 'x');",
        "CommitSQLiteTransaction(nil);",
        "DataSetToXML(nil, 'x.xml');",
    };
    for (const char* statement : statements) {
        EXPECT_FALSE(runProgram(QStringLiteral("begin\n") + QString::fromLatin1(statement) + QStringLiteral("\nend.")))
            << statement;
        EXPECT_TRUE(boxText().contains(QStringLiteral(" at 2:"))) << statement << ": " << boxText().toStdString();
    }
}

} // namespace
