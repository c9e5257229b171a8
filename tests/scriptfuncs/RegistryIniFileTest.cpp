// TRegistryIniFile as scripts use it: the INI members over the key store
// that TRegistry reads, each seeing what the other wrote.
#include "ScriptFixture.h"

namespace {

class RegistryIniFile : public scriptfuncs::ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", saved);
        ScriptFixture::TearDown();
    }
    QTemporaryDir config;
    QByteArray saved;
};

TEST_F(RegistryIniFile, IniMembersWorkOnRegistryKeys)
{
    const QString declarations = QStringLiteral("var I: TRegistryIniFile; R: TRegistry; L: TStringList;");
    EXPECT_EQ(run(QStringLiteral(
                      "I := TRegistryIniFile.Create('Software\\Zentra Test\\Ini');\n"
                      "I.WriteString('Window', 'Title', 'Orders');\nI.WriteInteger('Window', 'Width', 640);\n"
                      "I.WriteBool('Window', 'Maximized', True);\nI.WriteFloat('Prices', 'Rate', 1.5);\n"
                      "I.WriteString('Gone', 'x', 'y');\nI.EraseSection('Gone');\n"
                      "Write(I.ReadString('window', 'TITLE', '?'), ' ', I.ReadInteger('Window', 'Width', 0), ' ',"
                      " I.ReadBool('Window', 'Maximized', False), ' ', I.ReadFloat('Prices', 'Rate', 0), ' ',"
                      " I.ReadString('Window', 'None', 'default'), ' ', I.SectionExists('Gone'), ' ');\n"
                      "L := TStringList.Create;\nI.ReadSections(L);\nWrite(L.CommaText, ' ');\n"
                      "I.ReadSection('Window', L);\nWrite(L.CommaText, ' ');\n"
                      "I.DeleteKey('Window', 'Maximized');\nWrite(I.ValueExists('Window', 'Maximized'), ' ');\n"
                      // The same values through TRegistry, and back.
                      "R := TRegistry.Create;\nR.RootKey := HKEY_CURRENT_USER;\n"
                      "if R.OpenKey('Software\\Zentra Test\\Ini\\Window', False) then\n"
                      "  Write(R.ReadString('Title'), ' ');\n"
                      "R.WriteInteger('Height', 480);\nR.CloseKey;\n"
                      "Write(I.ReadInteger('Window', 'Height', 0));\n"),
                  declarations),
              QStringLiteral("Orders 640 TRUE 1.5 default FALSE Window,Prices Title,Width,Maximized FALSE Orders 480"));

    // A number written over an integer value keeps it an integer for TRegistry.
    EXPECT_EQ(run(QStringLiteral("I := TRegistryIniFile.Create('Software\\Zentra Test\\Ini');\n"
                                 "I.WriteInteger('Window', 'Height', 600);\n"
                                 "R := TRegistry.Create;\nR.OpenKey('Software\\Zentra Test\\Ini\\Window', False);\n"
                                 "Write(R.ReadInteger('Height'), ' ', I.FileName);"),
                  declarations),
              QStringLiteral("600 Software\\Zentra Test\\Ini"));
    EXPECT_TRUE(boxes.empty()) << boxText().toStdString();
}

TEST_F(RegistryIniFile, AnEmptyKeyNameIsRefused)
{
    EXPECT_EQ(run(QStringLiteral("try I := TRegistryIniFile.Create(''); except Write(ExceptionMessage); end;"),
                  QStringLiteral("var I: TRegistryIniFile;")),
              QStringLiteral("TRegistryIniFile needs a key name, such as 'Software\\MyApp'"));
}

} // namespace
