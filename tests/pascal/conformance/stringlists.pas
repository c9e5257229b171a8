program StringListsDemo;
uses SysUtils, Classes, IniFiles;
var
  L, M: TStringList;
  List: TList;
  i, idx: Integer;
  ini: TMemIniFile;
begin
  L := TStringList.Create;
  try
    L.Add('pear');
    L.Add('apple');
    L.Add('fig');
    WriteLn(L.Count, ' ', L[0], ' ', L.IndexOf('fig'), ' ', L.IndexOf('none'));
    L.Sort;
    WriteLn(L.CommaText);
    L.Insert(1, 'kiwi');
    L.Delete(0);
    WriteLn(L.CommaText);
    L.Sorted := True;
    L.Duplicates := dupIgnore;
    L.Add('fig');
    WriteLn(L.Count, ' ', L.CommaText);
    if L.Find('kiwi', idx) then WriteLn('kiwi at ', idx);
    if not L.Find('banana', idx) then WriteLn('banana would go at ', idx);
    L.Sorted := False;
    L.Clear;
    L.Add('name=Ann');
    L.Add('age=30');
    WriteLn(L.Values['age'], ' ', L.Names[0], ' ', L.IndexOfName('age'));
    L.Values['city'] := 'Oslo';
    L.Values['age'] := '31';
    WriteLn(L.CommaText);
    L.CommaText := 'one,"two words",three';
    WriteLn(L.Count, ' [', L[1], ']');
    M := TStringList.Create;
    M.Assign(L);
    M.Add('four');
    WriteLn(M.Count, ' ', L.Count);
    M.Free;
    L.Clear;
    for i := 1 to 5 do L.Add(IntToStr(i * i));
    L.Exchange(0, 4);
    WriteLn(L.CommaText);
  finally
    L.Free;
  end;
  List := TList.Create;
  List.Add(nil);
  List.Add(nil);
  WriteLn('list ', List.Count);
  List.Delete(0);
  WriteLn('list ', List.Count);
  List.Free;
  ini := TMemIniFile.Create('');
  ini.WriteString('main', 'title', 'Demo');
  ini.WriteInteger('main', 'count', 3);
  ini.WriteBool('main', 'on', True);
  WriteLn(ini.ReadString('main', 'title', '?'), ' ', ini.ReadInteger('main', 'count', 0), ' ',
          ini.ReadBool('main', 'on', False), ' ', ini.ReadString('main', 'missing', 'dflt'), ' ',
          ini.SectionExists('main'), ' ', ini.ValueExists('main', 'nope'));
  ini.Free;
end.
