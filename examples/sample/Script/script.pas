// The sample's script. The main block runs once at start, before the forms
// show and, on a new database, before its tables exist; the starting rows are
// therefore written when the main form first shows.
uses 'SampleData.pas', 'Titles.pas';

// The orders list follows the customer chosen in the customers list.
procedure ShowOrdersOfCustomer;
begin
  gridOrders.dbExecute;
end;

procedure MainShow(Sender: TObject; Action: string);
begin
  if Action = 'Start' then
    FillSampleData;
end;

procedure CustomersLoaded(Sender: TObject);
begin
  ShowOrdersOfCustomer;
end;

procedure CustomerClicked(Sender: TObject; ACol, ARow: Integer);
begin
  ShowOrdersOfCustomer;
end;

procedure CustomerKeyUp(Sender: TObject; var Key: Word; Shift, Alt, Ctrl: Boolean);
begin
  if (Key = 38) or (Key = 40) or (Key = 33) or (Key = 34) or (Key = 35) or (Key = 36) then
    ShowOrdersOfCustomer;
end;

// A new order starts today, for the customer chosen on the main form.
procedure OrderShow(Sender: TObject; Action: string);
begin
  if Action = 'NewRecord' then
  begin
    dtpOrdered.Date := Date;
    if gridCustomers.dbItemID <> -1 then
      cmbCustomer.dbItemID := gridCustomers.dbItemID;
  end;
end;

// A chosen product brings its current price into the line.
procedure ProductChosen(Sender: TObject);
begin
  if cmbProduct.dbItemID <> -1 then
    edtPrice.Value := SQLExecute('SELECT price FROM products WHERE id = ' + IntToStr(cmbProduct.dbItemID));
end;

begin
  // The chosen customer is the orders list's search criterion.
  gridOrders.dbListControls := 'gridCustomers';
  frmMain.Caption := TitleWithDay(frmMain.Caption, Date);
  edtFindName.TextHint := 'part of a name';
end.
