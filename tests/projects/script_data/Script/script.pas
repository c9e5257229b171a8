// Run twice headless. The first run finds the self-loading grid of the host
// form empty, fills the tables and drives the lookup combo box, the grids,
// the picture control and a panel's canvas; the second run sees the grid
// loaded on show.
var
  Seen: TStringList;

procedure Log(const S: string);
begin
  Seen.Add(S);
end;

function Flag(B: Boolean): string;
begin
  if B then Result := 'T' else Result := 'F';
end;

function ComboItems: string;
var
  i: Integer;
begin
  Result := '';
  for i := 0 to cmbCities.GetCount - 1 do
    Result := Result + IntToStr(cmbCities.dbIndexToID(i)) + ' ';
end;

function GridColumn(G: TdbStringGridEx): string;
var
  i: Integer;
begin
  Result := '';
  for i := 0 to G.RowCount - 1 do
    Result := Result + G.Cells[0, i] + ',';
end;

procedure Seed;
begin
  SQLExecute('INSERT INTO cities(name) VALUES (''Oslo'')');
  SQLExecute('INSERT INTO cities(name) VALUES (''Bergen'')');
  SQLExecute('INSERT INTO cities(name) VALUES (''Aalborg'')');
  SQLExecute('INSERT INTO photos(title, picture, picture_filename) VALUES (''red'', X''89504E470D0A1A0A0000000D49484452000000030000000208020000001216F14D0000001049444154789C63F8CFC000410C70160041D205FB87F0B9480000000049454E44AE426082'', ''red.png'')');
end;

procedure Combo;
begin
  cmbCities.dbUpdate;
  Log('combo ' + ComboItems);
  cmbCities.dbItemID := 3;
  Log('combo selected ' + cmbCities.Text);
  cmbCities.dbAddRecord(10, 'Tromso');
  cmbCities.dbEditRecord(2, 'Bergen!');
  cmbCities.dbDeleteRecord(1);
  Log('combo edited ' + ComboItems);
  cmbCities.MultiSelect := True;
  cmbCities.ItemsChecked[1] := True;
  cmbCities.ItemsChecked[3] := True;
  Log('checked ' + Flag(cmbCities.ItemsChecked[1]) + Flag(cmbCities.ItemsChecked[2]) + ' '
    + IntToStr(cmbCities.SelectedCount) + ' ' + cmbCities.Caption);
  cmbCities.SetAllCheckBoxes(False);
  Log('unchecked ' + IntToStr(cmbCities.SelectedCount));
  try
    cmbCities.ItemsChecked[99] := True;
    Log('item 99 checked');
  except
    Log('item 99: ' + ExceptionMessage);
  end;
  cmbCities.MultiSelect := False;
  cmbCities.dbSQLExecute('SELECT id, name FROM cities WHERE name LIKE ''%o%'' ORDER BY id');
  Log('combo sql ' + ComboItems);
  cmbCities.Clear;
  Log('combo cleared ' + IntToStr(cmbCities.GetCount));
end;

procedure Grids;
var
  S: string;
begin
  gridCities.dbExecute;
  Log('grid ' + IntToStr(gridCities.RowCount) + ' ' + GridColumn(gridCities) + ' id ' + IntToStr(gridCities.dbIndexToID(0)));
  gridCities.dbItemID := 2;
  Log('grid selected ' + IntToStr(gridCities.SelectedRow));
  gridCities.dbSQL := 'SELECT name, id FROM cities WHERE id = 1';
  S := gridCities.dbUpdate;
  Log('self-loading update ' + IntToStr(gridCities.RowCount) + ' ' + Flag(S = gridCities.dbGetSqlStatement)
    + Flag(Pos('SELECT', S) = 1));
  gridFree.dbSQL := 'SELECT name, id FROM cities WHERE id > 1 ORDER BY id';
  S := gridFree.dbUpdate;
  Log('free ' + Flag(S = gridFree.dbSQL) + ' ' + GridColumn(gridFree) + ' id ' + gridFree.Cells[1, 0]
    + ' outside "' + gridFree.Cells[5, 0] + '"');
  gridFree.Cells[0, 0] := 'Changed';
  Log('written ' + gridFree.Cells[0, 0]);
  gridFree.dbClear;
  Log('cleared ' + IntToStr(gridFree.RowCount));
end;

procedure Picture;
begin
  Log('picture ' + Flag(imgPhoto.LoadFromDatabase('photos', 'picture', 1)) + ' '
    + IntToStr(imgPhoto.Picture.Width) + 'x' + IntToStr(imgPhoto.Picture.Height)
    + ' ' + Flag(imgPhoto.isEmpty) + ' ' + imgPhoto.dbFileName);
  imgPhoto.Clear;
  Log('picture cleared ' + Flag(imgPhoto.isEmpty) + ' ' + imgPhoto.dbFileName);
end;

procedure Drawing;
begin
  pnlDraw.Canvas.Brush.Color := clRed;
  pnlDraw.Canvas.FillRect(0, 0, 10, 10);
  Log('panel ' + IntToStr(pnlDraw.Canvas.Pixels[5, 5]));
end;

procedure CloseProgram(Sender: TObject);
begin
  TTimer(Sender).Enabled := False;
  frmMain.Close;
end;

procedure MainShow(Sender: TObject; Action: string);
var
  Closer: TTimer;
begin
  Log('shown with ' + IntToStr(gridCities.RowCount) + ' rows: ' + GridColumn(gridCities));
  if gridCities.RowCount = 0 then
  begin
    Seed;
    Combo;
    Grids;
    Picture;
    Drawing;
  end;
  Seen.SaveToFile('{OUTPUT}');
  Closer := TTimer.Create(frmMain);
  Closer.Interval := 10;
  Closer.OnTimer := @CloseProgram;
  Closer.Enabled := True;
end;

begin
  Seen := TStringList.Create;
end.
