// Drives the sample application the way its user would, run headless on the
// sample's own forms and tables: new customers, searches by name and city,
// opening and changing a customer, deleting with cascade. Writes what it saw
// into {OUTPUT} and closes the program.
var
  Seen: TStringList;
  Phase: Integer;
  OsloId, BergenId, AnnId, BobId: Integer;

procedure Log(const S: string);
begin
  Seen.Add(S);
end;

function Count(const Table: string): string;
begin
  Result := VarToStr(SQLExecute('SELECT COUNT(*) FROM ' + Table));
end;

function IdOf(Id: Integer): string;
begin
  if Id = AnnId then Result := 'Ann'
  else if Id = BobId then Result := 'Bob'
  else Result := IntToStr(Id);
end;

// The grid's rows, in row order, by the customer each stands for.
function GridNames: string;
var
  i: Integer;
begin
  Result := '';
  i := 0;
  while gridCustomers.dbIndexToID(i) <> -1 do
  begin
    Result := Result + IdOf(gridCustomers.dbIndexToID(i)) + ';';
    i := i + 1;
  end;
end;

procedure CustomerShown(Sender: TObject);
begin
  case Phase of
    1: begin
         edtName.Text := 'Ann O''Brien';
         edtPhone.Text := '555-01';
         cmbCity.dbItemID := OsloId;
         chkVip.Checked := True;
         btnSave.Click;
       end;
    2: begin
         edtName.Text := 'Bob Stone';
         edtPhone.Text := '555-77';
         cmbCity.dbItemID := BergenId;
         btnSave.Click;
       end;
    3: begin
         Log('opened ' + edtName.Text + ' / ' + edtPhone.Text + ' / ' + cmbCity.Text + ' / vip '
           + BoolToStr(chkVip.Checked, True));
         edtPhone.Text := '555-02';
         btnSave.Click;
       end;
    4: begin
         // A required name left empty: nothing is written and the form stays.
         edtName.Text := '';
         btnSave.Click;
         Log('empty name kept the form open: ' + BoolToStr(frmCustomer.Visible, True));
         btnClose.Click;
       end;
  end;
end;

procedure Drive(Sender: TObject);
begin
  SQLExecute('INSERT INTO cities (name) VALUES (''Oslo'')');
  OsloId := SQLExecute('SELECT MAX(id) FROM cities');
  SQLExecute('INSERT INTO cities (name) VALUES (''Bergen'')');
  BergenId := SQLExecute('SELECT MAX(id) FROM cities');
  UpdateDatabase('cities');

  Phase := 1;
  btnNew.Click;
  AnnId := SQLExecute('SELECT MAX(id) FROM customers');
  Phase := 2;
  btnNew.Click;
  BobId := SQLExecute('SELECT MAX(id) FROM customers');
  Log('customers ' + Count('customers'));
  Log('Ann stored ' + VarToStr(SQLExecute('SELECT phone FROM customers WHERE id = ' + IntToStr(AnnId)))
    + ' city ' + BoolToStr(SQLExecute('SELECT id_cities FROM customers WHERE id = ' + IntToStr(AnnId)) = OsloId, True)
    + ' vip ' + VarToStr(SQLExecute('SELECT vip FROM customers WHERE id = ' + IntToStr(AnnId))));
  Log('Bob vip ' + VarToStr(SQLExecute('SELECT vip FROM customers WHERE id = ' + IntToStr(BobId))));

  edtFindName.Text := 'brien';
  btnSearch.Click;
  Log('search name: ' + GridNames);
  edtFindName.Text := '';
  cmbFindCity.dbItemID := BergenId;
  btnSearch.Click;
  Log('search city: ' + GridNames);
  cmbFindCity.dbItemID := -1;
  btnSearch.Click;
  Log('search all: ' + GridNames);

  gridCustomers.dbItemID := AnnId;
  Phase := 3;
  btnOpen.Click;
  Log('Ann changed ' + VarToStr(SQLExecute('SELECT phone FROM customers WHERE id = ' + IntToStr(AnnId))));

  gridCustomers.dbItemID := AnnId;
  Phase := 4;
  btnOpen.Click;
  Log('Ann kept ' + VarToStr(SQLExecute('SELECT name FROM customers WHERE id = ' + IntToStr(AnnId))));

  SQLExecute('INSERT INTO products (title, price) VALUES (''Tea'', 2.5)');
  SQLExecute('INSERT INTO orders (record_count, ordered, id_customers) VALUES (1, '
    + '''2026-01-02 10:00:00.000'', ' + IntToStr(BobId) + ')');
  SQLExecute('INSERT INTO order_lines (id_orders, id_products, quantity, price) VALUES ('
    + VarToStr(SQLExecute('SELECT MAX(id) FROM orders')) + ', ' + VarToStr(SQLExecute('SELECT MAX(id) FROM products'))
    + ', 3, 2.5)');
  Log('orders ' + Count('orders') + ' lines ' + Count('order_lines'));
  gridCustomers.dbItemID := BobId;
  btnDelete.Click;
  Log('after delete: ' + GridNames + ' customers ' + Count('customers') + ' orders ' + Count('orders')
    + ' lines ' + Count('order_lines'));

  Seen.SaveToFile('{OUTPUT}');
  frmMain.Close;
end;

begin
  Seen := TStringList.Create;
  frmMain.OnShow := @Drive;
  frmCustomer.OnShow := @CustomerShown;
end.
