// Forms reach each other's controls through the form name: in expressions,
// assignments, var and const arguments and with statements.
var
  Seen: TStringList;

procedure Fill(var E: TdbEdit; const S: string);
var
  Before: string;
begin
  Before := E.Text;
  E.Text := S;
  Seen.Add('filled ' + E.Name + ' ' + Before + '>' + E.Text);
end;

function TextOf(const E: TdbEdit): string;
begin
  Result := E.Name + '=' + E.Text;
end;

procedure EditShow(Sender: TObject; Action: string);
begin
  Seen.Add('shown ' + Action + ' ' + frmEdit.edName.Text + ' parent ' + frmEdit.btnSave.dbParentTable + ' '
    + IntToStr(frmEdit.btnSave.dbParentTableId));
  frmEdit.Close;
end;

procedure MainShow(Sender: TObject; Action: string);
var
  i: Integer;
  Note: string;
begin
  Seen.Add('bare ' + TextOf(Edit1));
  Seen.Add('through forms ' + TextOf(frmMain.Edit1) + ' ' + TextOf(frmEdit.Edit1));
  frmEdit.Edit1.Text := frmMain.Edit1.Text + '+';
  Fill(frmEdit.edName, 'Ann');
  Seen.Add('after ' + frmEdit.edName.Text + ' ' + frmEdit.Edit1.Text + ' main ' + frmMain.Edit1.Text);
  with frmEdit do
  begin
    Edit1.Text := 'with';
    Seen.Add('with ' + Caption + ' ' + Edit1.Text + ' main ' + frmMain.Edit1.Text);
  end;

  SQLExecute('INSERT INTO orders (item) VALUES (''pen'')');
  SQLExecute('INSERT INTO orders (item, note) VALUES (''ink'', ''blue'')');
  frmMain.gridOrders.dbSQL := 'SELECT item, note FROM orders ORDER BY id';
  frmMain.gridOrders.dbUpdate;
  for i := 0 to frmMain.gridOrders.RowCount - 1 do
    Seen.Add('row ' + frmMain.gridOrders.Cells[0, i] + ' [' + frmMain.gridOrders.Cells[1, i] + ']');
  Note := SQLExecute('SELECT note FROM orders WHERE item = ''pen''');
  Seen.Add('null note [' + Note + ']');

  NewRecord(frmEdit, 'customers', 7);
  Seen.Add('class ' + frmEdit.ClassName);
  Seen.SaveToFile('{OUTPUT}');
  frmMain.Close;
end;

begin
  Seen := TStringList.Create;
end.
