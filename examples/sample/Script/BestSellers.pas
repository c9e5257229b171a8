// The "Best sellers" button of the main form: the products ranked by what
// they earned, gathered into a client data set held in memory (typed
// fields described with FieldDefs), shown in a string grid. The window
// remembers its width in the user's settings through TRegistryIniFile.
unit BestSellers;

interface

procedure ShowBestSellers(Sender: TObject; var Cancel: Boolean);

implementation

const
  SettingsKey = 'Software\Zentra Sample';

function CollectSales: TClientDataSet;
var
  Rows: TDataSet;
begin
  Result := TClientDataSet.Create(nil);
  Result.FieldDefs.Add('Product', ftString, 60);
  Result.FieldDefs.Add('Sold', ftInteger);
  Result.FieldDefs.Add('Revenue', ftCurrency);
  Result.CreateDataSet;
  SQLQuery('SELECT products.title, SUM(order_lines.quantity) AS sold,'
    + ' SUM(order_lines.quantity * order_lines.price) AS revenue'
    + ' FROM order_lines JOIN products ON products.id = order_lines.id_products'
    + ' GROUP BY products.title ORDER BY revenue DESC', Rows);
  try
    while not Rows.Eof do
    begin
      Result.Append;
      Result.FieldByName('Product').AsString := Rows.FieldByName('title').AsString;
      Result.FieldByName('Sold').AsInteger := Rows.FieldByName('sold').AsInteger;
      Result.FieldByName('Revenue').AsCurrency := Rows.FieldByName('revenue').AsFloat;
      Result.Post;
      Rows.Next;
    end;
  finally
    Rows.Free;
  end;
end;

procedure FillGrid(Grid: TStringGrid; Sales: TClientDataSet);
var
  Col, Row: Integer;
  Field: TField;
begin
  Grid.ColCount := Sales.FieldCount;
  Grid.RowCount := Sales.RecordCount + 1;
  for Col := 0 to Sales.FieldCount - 1 do
    Grid.Cells[Col, 0] := Sales.Fields[Col].DisplayLabel;
  Row := 1;
  Sales.First;
  while not Sales.Eof do
  begin
    for Col := 0 to Sales.FieldCount - 1 do
    begin
      Field := Sales.Fields[Col];
      if Field is TCurrencyField then
        Grid.Cells[Col, Row] := FormatFloat('#,##0.00', Field.AsFloat)
      else
        Grid.Cells[Col, Row] := Field.AsString;
    end;
    Inc(Row);
    Sales.Next;
  end;
end;

procedure ShowBestSellers(Sender: TObject; var Cancel: Boolean);
var
  Window: TForm;
  Grid: TStringGrid;
  Sales: TClientDataSet;
  Settings: TRegistryIniFile;
begin
  Settings := TRegistryIniFile.Create(SettingsKey);
  Sales := CollectSales;
  Window := TForm.Create(nil);
  try
    Window.Caption := 'Best sellers';
    Window.Position := poMainFormCenter;
    Window.ClientWidth := Settings.ReadInteger('Best sellers', 'Width', 420);
    Window.ClientHeight := 300;
    Grid := TStringGrid.Create(Window);
    Grid.Parent := Window;
    Grid.Align := alClient;
    Grid.FixedCols := 0;
    Sales.FieldByName('Sold').DisplayLabel := 'Units sold';
    FillGrid(Grid, Sales);
    Grid.ColWidths[0] := 200;
    Window.ShowModal;
    Settings.WriteInteger('Best sellers', 'Width', Window.ClientWidth);
  finally
    Window.Free;
    Sales.Free;
    Settings.Free;
  end;
end;

end.
