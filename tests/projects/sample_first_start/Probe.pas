// Added to the sample's own script: once the sample has started (its main
// form shown, its start procedure run), writes what the database and the
// lists hold into {OUTPUT} and closes the program.
var
  ProbeTimer: TTimer;

function ProbeCount(const Table: string): string;
begin
  Result := VarToStr(SQLExecute('SELECT COUNT(*) FROM ' + Table));
end;

function ProbeRows(Grid: TdbStringGridEx): Integer;
begin
  Result := 0;
  while Grid.dbIndexToID(Result) <> -1 do
    Result := Result + 1;
end;

procedure ProbeDone(Sender: TObject);
var
  Seen: TStringList;
begin
  ProbeTimer.Enabled := False;
  Seen := TStringList.Create;
  Seen.Add('cities ' + ProbeCount('cities') + ' customers ' + ProbeCount('customers') + ' products '
    + ProbeCount('products') + ' orders ' + ProbeCount('orders') + ' lines ' + ProbeCount('order_lines') + ' vip '
    + VarToStr(SQLExecute('SELECT COUNT(*) FROM customers WHERE vip = 1')));
  Seen.Add('customers listed ' + IntToStr(ProbeRows(gridCustomers)) + ' orders listed ' + IntToStr(ProbeRows(gridOrders))
    + ' city choices ' + IntToStr(cmbFindCity.Items.Count));
  // A reload keeps the chosen row; the sample's own procedures then list that customer's orders.
  gridCustomers.dbItemID := SQLExecute('SELECT id FROM customers WHERE name = ''Ann O''''Brien''');
  gridCustomers.dbExecute;
  Seen.Add('orders of Ann listed ' + IntToStr(ProbeRows(gridOrders)) + ' worth '
    + VarToStr(SQLExecute('SELECT ROUND(SUM(quantity * price), 2) FROM order_lines l JOIN orders o ON o.id = l.id_orders '
      + 'JOIN customers c ON c.id = o.id_customers WHERE c.name = ''Ann O''''Brien''')));
  Seen.SaveToFile('{OUTPUT}');
  Seen.Free;
  frmMain.Close;
end;

begin
  ProbeTimer := TTimer.Create(frmMain);
  ProbeTimer.Interval := 1;
  ProbeTimer.OnTimer := @ProbeDone;
end.
