// What a project written on Windows asks of its host: the program's folder
// and arguments, files named with backslashes in any letter case, the
// registry, and who signed in.
var
  Seen: TStringList;

function Flag(B: Boolean): string;
begin
  if B then Result := 'T' else Result := 'F';
end;

procedure Files;
var
  Dir: string;
  L: TStringList;
  Ini: TIniFile;
begin
  Dir := ExtractFilePath(Application.ExeName);
  Seen.Add('folder ' + Flag(Dir = ExtractFilePath(ParamStr(0)))
    + Flag(ExtractFileName(ExcludeTrailingPathDelimiter(Dir)) = ExtractFileName(ParamStr(0)))
    + Flag(FileExists(Dir + 'forms.xml')));
  Seen.Add('exists ' + Flag(FileExists(Dir + 'data\prices.txt')) + Flag(DirectoryExists('DATA'))
    + Flag(FileExists('Data\Nope.txt')) + Flag(FileExists('data')));
  L := TStringList.Create;
  L.LoadFromFile(Dir + 'DATA\PRICES.txt');
  Seen.Add('prices ' + L.Values['ink']);
  L.Add('paper=1');
  L.SaveToFile('data\Copy.txt');
  Seen.Add('copy ' + Flag(FileExists(Dir + 'DATA\copy.TXT')) + Flag(CopyFile('data\COPY.txt', 'Data\Second.txt')));
  Ini := TIniFile.Create(Dir + 'data\Shop.ini');
  Ini.WriteString('Shop', 'Name', 'Corner');
  Ini.Free;
  Ini := TIniFile.Create('DATA\SHOP.INI');
  Seen.Add('ini ' + Ini.ReadString('Shop', 'Name', '?'));
  Ini.Free;
  Seen.Add('deleted ' + Flag(DeleteFile('DATA\SECOND.TXT')) + Flag(FileExists('Data\Second.txt')));
  L.Free;
end;

procedure Registry;
var
  R: TRegistry;
  Names: TStringList;
begin
  R := TRegistry.Create;
  R.RootKey := HKEY_CURRENT_USER;
  Seen.Add('open missing ' + Flag(R.OpenKey('Software\Zentra Test\Missing', False)));
  if R.OpenKey('Software\Zentra Test\Prices', True) then
  begin
    R.WriteString('Item', 'pen');
    R.WriteInteger('Count', 3);
    R.WriteBool('Paid', True);
    R.WriteFloat('Price', 2.5);
    R.CloseKey;
  end;
  Names := TStringList.Create;
  if R.OpenKeyReadOnly('\SOFTWARE\zentra test\prices') then
  begin
    R.GetValueNames(Names);
    Seen.Add('read ' + R.ReadString('Item') + ' ' + IntToStr(R.ReadInteger('Count')) + ' '
      + Flag(R.ReadBool('Paid')) + ' ' + FloatToStr(R.ReadFloat('Price')) + ' [' + R.ReadString('None') + '] '
      + Names.CommaText);
    try
      R.WriteString('Item', 'ink');
    except
      Seen.Add('read only: ' + ExceptionMessage);
    end;
    try
      R.ReadInteger('Item');
    except
      Seen.Add('wrong type: ' + ExceptionMessage);
    end;
    R.CloseKey;
  end;
  R.OpenKey('Software\Zentra Test', False);
  R.GetKeyNames(Names);
  Seen.Add('keys ' + Names.CommaText + ' ' + Flag(R.KeyExists('Prices')) + Flag(R.ValueExists('Item')));
  R.CloseKey;
  Seen.Add('delete ' + Flag(R.DeleteKey('Software\Zentra Test')) + Flag(R.KeyExists('Software\Zentra Test\Prices'))
    + Flag(R.DeleteKey('Software\Zentra Test')));
  Names.Free;
  R.Free;
end;

procedure MainShow(Sender: TObject; Action: string);
begin
  Seen.Add('args ' + IntToStr(ParamCount) + ' ' + ParamStr(1) + ' ' + ParamStr(2) + ' [' + ParamStr(3) + ']');
  Seen.Add('title ' + Flag(Application.Title = ChangeFileExt(ExtractFileName(Application.ExeName), '')));
  Application.Title := 'Shop';
  Seen.Add('app ' + Application.Title + ' ' + IntToStr(Application.HintPause) + ' '
    + Flag(Application.MainForm = frmMain) + ' ' + ExtractFileName(Application.SettingsFile));
  Seen.Add('user ' + IntToStr(User.Id) + ' [' + User.UserName + '] ' + Flag(User.Admin));
  User.Id := 12;
  User.UserName := 'ann';
  User.Role := 'clerk';
  User.Admin := True;
  Seen.Add('user ' + IntToStr(User.Id) + ' ' + User.UserName + ' ' + User.Role + ' ' + Flag(User.Admin));
  Files;
  Registry;
  Seen.SaveToFile('{OUTPUT}');
  Application.Terminate;
end;

begin
  Seen := TStringList.Create;
end.
