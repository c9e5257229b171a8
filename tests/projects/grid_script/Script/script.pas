// Formats a grid through its column, row and cell objects and reads it all
// back; walks and changes a tree; asks for parts out of range.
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

function Kinds: string;
var
  i: Integer;
  C: TNxCustomColumn;
begin
  Result := '';
  for i := 0 to gridProducts.Columns.Count - 1 do
  begin
    C := gridProducts.Columns[i];
    if C is TNxNumberColumn then Result := Result + 'N'
    else if C is TNxDateColumn then Result := Result + 'D'
    else if C is TNxTextColumn then Result := Result + 'T'
    else Result := Result + '?';
  end;
end;

procedure Seed;
begin
  SQLExecute('INSERT INTO products(name, price, qty, added) VALUES (''Pear'', 2.5, 4, ''2024-01-02'')');
  SQLExecute('INSERT INTO products(name, price, qty, added) VALUES (''Apple'', 1.25, 10, ''2024-01-01'')');
  SQLExecute('INSERT INTO categories(title, parent) VALUES (''Fruit'', NULL)');
  SQLExecute('INSERT INTO categories(title, parent) VALUES (''Apples'', 1)');
  SQLExecute('INSERT INTO categories(title, parent) VALUES (''Tools'', NULL)');
  SQLExecute('INSERT INTO categories(title, parent) VALUES (''Green apples'', 2)');
end;

procedure Columns;
var
  C: TNxCustomColumn;
begin
  gridProducts.dbExecute;
  Log('kinds ' + Kinds + ' ' + Flag(gridProducts.Columns[1] is TNxTextColumn));
  C := gridProducts.Columns[1];
  C.Width := 123;
  C.Alignment := taCenter;
  C.Header.Caption := 'Unit price';
  C.Color := clYellow;
  Log('price ' + IntToStr(gridProducts.Columns[1].Width) + ' ' + IntToStr(Ord(C.Alignment)) + ' '
    + C.Header.Caption + ' ' + Flag(C.Color = clYellow) + ' ' + C.FieldName + ' ' + IntToStr(C.Index));
  C.Footer.FormulaKind := fkSum;
  gridProducts.CalculateFooter;
  Log('footer ' + FloatToStr(C.Footer.FormulaValue));
  gridProducts.Columns[2].Visible := False;
  Log('qty visible ' + Flag(gridProducts.Columns[2].Visible));
  gridProducts.Columns[2].Visible := True;
end;

procedure RowsAndCells;
begin
  gridProducts.Cell[0, 0].Color := clRed;
  gridProducts.Cell[0, 0].TextColor := clBlue;
  gridProducts.Cell[0, 0].FontStyle := [fsBold];
  Log('cell ' + gridProducts.Cell[0, 0].AsString + ' ' + Flag(gridProducts.Cell[0, 0].Color = clRed) + ' '
    + Flag(fsBold in gridProducts.Cell[0, 0].FontStyle) + ' ' + FloatToStr(gridProducts.Cell[1, 1].AsFloat) + ' '
    + IntToStr(gridProducts.Cell[2, 0].AsInteger) + ' ' + Flag(gridProducts.Cell[3, 0].AsDateTime = EncodeDate(2024, 1, 1)));
  gridProducts.Row[1].Selected := True;
  gridProducts.RowHeight[1] := 40;
  Log('row ' + Flag(gridProducts.Row[1].Selected) + ' ' + IntToStr(gridProducts.Row[1].ID) + ' '
    + IntToStr(gridProducts.Row[1].RowHeight));
  gridProducts.RowVisible[0] := False;
  Log('visible ' + Flag(gridProducts.RowVisible[0]) + Flag(gridProducts.Row[1].Visible));
  gridProducts.RowVisible[0] := True;
  gridProducts.InsertRow(0);
  gridProducts.Cells[0, 0] := 'Inserted';
  Log('inserted ' + IntToStr(gridProducts.RowCount) + ' ' + IntToStr(gridProducts.LastAddedRow) + ' '
    + gridProducts.Cells[0, 0] + ' ' + gridProducts.Cells[0, 1]);
  gridProducts.DeleteRow(0);
  Log('deleted ' + IntToStr(gridProducts.RowCount) + ' ' + gridProducts.Cells[0, 0]
    + ' still red ' + Flag(gridProducts.Cell[0, 0].Color = clRed));
  gridProducts.SortColumn(gridProducts.Columns[0], False);
  Log('sorted ' + IntToStr(gridProducts.SortedColumn.Index) + ' ' + gridProducts.Cells[0, 0]);
  gridProducts.BestFitColumns(bfBoth);
  Log('fitted ' + Flag(gridProducts.Columns[0].Width > 20));
end;

procedure Files;
var
  L: TStringList;
begin
  gridProducts.SaveToTextFile('{OUTPUT}.txt', ';');
  L := TStringList.Create;
  L.LoadFromFile('{OUTPUT}.txt');
  Log('text ' + L[0]);
  gridProducts.ClearRows;
  gridProducts.LoadFromTextFile('{OUTPUT}.txt', ';');
  Log('loaded ' + IntToStr(gridProducts.RowCount) + ' ' + gridProducts.Cells[0, 1]);
  gridProducts.SaveToHtml('{OUTPUT}.html');
  L.LoadFromFile('{OUTPUT}.html');
  Log('html ' + Flag(Pos('<th>Unit price</th>', L.Text) > 0) + Flag(Pos('<td>Pear</td>', L.Text) > 0));
  L.Free;
end;

procedure Tree;
begin
  Log('tree sql ' + Flag(Pos('SELECT', treeCats.dbUpdate) = 1));
  Log('tree ' + IntToStr(treeCats.RowCount) + ' ' + treeCats.Cells[0, 2] + ' level ' + IntToStr(treeCats.GetLevel(2))
    + ' parent ' + IntToStr(treeCats.GetParent(2)) + ' id ' + IntToStr(treeCats.dbIndexToID(2)));
  treeCats.MoveRow(3, 0);
  Log('moved ' + treeCats.Cells[0, 0] + ' ' + treeCats.Cells[0, 1]);
  treeCats.DeleteRecord(1);
  treeCats.dbUpdate;
  Log('after delete ' + IntToStr(treeCats.RowCount) + ' ' + treeCats.Cells[0, 0]);
end;

procedure ScriptColumns;
var
  N: TNxNumberColumn;
  L: TNxListColumn;
  C: TNxCustomColumn;
  Tag: TStringList;
begin
  N := TNxNumberColumn.Create(nil);
  N.Header.Caption := 'Amount';
  N.Width := 77;
  C := gridFree.Columns.Add(N);
  Log('added ' + IntToStr(gridFree.Columns.Count) + ' ' + gridFree.Columns[0].Header.Caption + ' '
    + IntToStr(gridFree.Columns[0].Width) + ' ' + Flag(gridFree.Columns[0] is TNxNumberColumn) + ' '
    + Flag(C = N) + ' ' + IntToStr(N.Index));
  L := TNxListColumn(gridFree.Columns.Add(TNxListColumn.Create(nil)));
  L.Items.Add('Red');
  L.Items.Add('Green');
  gridFree.AddRow(2);
  gridFree.Cell[0, 0].AsFloat := 12.5;
  gridFree.Cell[1, 0].AsInteger := 1;
  Log('list ' + IntToStr(L.Items.Count) + ' ' + gridFree.Cells[1, 0] + ' ' + Flag(gridFree.Columns[1] is TNxListColumn)
    + ' ' + IntToStr(gridFree.Columns.LastAdded.Index));
  C := gridFree.Columns.Add(gridFree.Columns[0]);
  Log('copied ' + IntToStr(gridFree.Columns.Count) + ' ' + C.Header.Caption + ' ' + Flag(C is TNxNumberColumn)
    + ' ' + IntToStr(C.Index) + ' ' + Flag(gridFree.Cell[2, 0].Empty));
  Tag := TStringList.Create;
  Tag.Add('tagged');
  gridFree.Cell[0, 1].ObjectReference := Tag;
  gridFree.InsertRow(0);
  Log('reference ' + Flag(gridFree.Cell[0, 1].ObjectReference = nil) + ' '
    + Trim(TStringList(gridFree.Cell[0, 2].ObjectReference).Text));
  gridFree.Cell[0, 2].ObjectReference := nil;
  Log('cleared ' + Flag(gridFree.Cell[0, 2].ObjectReference = nil));
  Tag.Free;
  try
    gridFree.Columns.Add(nil);
    Log('nil added');
  except
    Log('nil: ' + ExceptionMessage);
  end;
end;

procedure OutOfRange;
begin
  try
    gridProducts.Columns[99].Width := 1;
    Log('column 99 set');
  except
    Log('column 99: ' + ExceptionMessage);
  end;
  try
    gridProducts.Cell[0, 999].Color := clRed;
    Log('cell 999 set');
  except
    Log('cell 999: ' + ExceptionMessage);
  end;
  try
    gridProducts.DeleteRow(-1);
    Log('row -1 deleted');
  except
    Log('row -1: ' + ExceptionMessage);
  end;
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
  Seed;
  Columns;
  RowsAndCells;
  Files;
  Tree;
  ScriptColumns;
  OutOfRange;
  Seen.SaveToFile('{OUTPUT}');
  Closer := TTimer.Create(frmMain);
  Closer.Interval := 10;
  Closer.OnTimer := @CloseProgram;
  Closer.Enabled := True;
end;

begin
  Seen := TStringList.Create;
end.
