// The sample's script. The main block runs once at start, before the forms
// show and, on a new database, before its tables exist; the starting rows are
// therefore written when the main form first shows.
uses 'SampleData.pas', 'Titles.pas', 'Letters.pas', 'Routes.pas', 'Notes.pas', 'Overview.pas', 'BestSellers.pas';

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

// The customers on a map: a marker per customer at the town of its city, the
// customers of one town side by side.
function TownPosition(const City: string; var Latitude, Longitude: Double): Boolean;
begin
  Result := True;
  case City of
    'Oslo': begin Latitude := 59.9139; Longitude := 10.7522; end;
    'Bergen': begin Latitude := 60.3913; Longitude := 5.3221; end;
    'Lisbon': begin Latitude := 38.7223; Longitude := -9.1393; end;
    'Porto': begin Latitude := 41.1579; Longitude := -8.6291; end;
    'Lyon': begin Latitude := 45.7640; Longitude := 4.8357; end;
    'Graz': begin Latitude := 47.0707; Longitude := 15.4395; end;
    'Tromsø': begin Latitude := 69.6492; Longitude := 18.9553; end;
  else
    Result := False;
  end;
end;

procedure CustomerMapShow(Sender: TObject; Action: string);
var
  ds: TDataSet;
  m: TMarker;
  latitude, longitude: Double;
  lastCity: string;
  sameCity: Integer;
begin
  mapCustomers.Markers.Clear;
  SQLQuery('SELECT c.name, t.name AS city FROM customers c LEFT JOIN cities t ON t.id = c.id_cities ORDER BY t.name, c.name', ds);
  while not ds.Eof do
  begin
    if ds.FieldByName('city').AsString = lastCity then
      sameCity := sameCity + 1
    else
      sameCity := 0;
    lastCity := ds.FieldByName('city').AsString;
    if TownPosition(lastCity, latitude, longitude) then
    begin
      m := mapCustomers.Markers.Add(latitude, longitude + 0.02 * sameCity);
      m.Title := ds.FieldByName('name').AsString;
    end;
    ds.Next;
  end;
end;

// The order totals of each month as bars, in the chart's preview window.
procedure ShowOrdersChart(Sender: TObject; var Cancel: Boolean);
var
  ds: TDataSet;
  chart: TChart;
  bars: TBarSeries;
begin
  chart := TChart.Create(nil);
  chart.Title.Caption := 'Orders per month';
  bars := TBarSeries.Create(nil);
  bars.Title := 'Total';
  chart.AddSeries(bars);
  SQLQuery('SELECT substr(o.ordered, 1, 7) AS month, SUM(l.quantity * l.price) AS total FROM orders o '
    + 'JOIN order_lines l ON l.id_orders = o.id GROUP BY substr(o.ordered, 1, 7) ORDER BY month', ds);
  while not ds.Eof do
  begin
    bars.Add(ds.FieldByName('total').AsFloat, ds.FieldByName('month').AsString);
    ds.Next;
  end;
  chart.Preview;
  chart.Free;
end;

begin
  // The chosen customer is the orders list's search criterion.
  gridOrders.dbListControls := 'gridCustomers';
  frmMain.Caption := TitleWithDay(frmMain.Caption, Date);
  edtFindName.TextHint := 'part of a name';
end.
