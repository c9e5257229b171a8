var
  Closer: TTimer;

procedure CloseProgram(Sender: TObject);
begin
  TTimer(Sender).Enabled := False;
  frmMain.Close;
end;

procedure Seed;
var
  i: Integer;
  city: string;
begin
  for i := 1 to 30 do
  begin
    if i <= 12 then city := 'Oslo' else if i <= 24 then city := 'Bergen' else city := 'Tromso';
    SQLExecute('INSERT INTO items(city, name, amount) VALUES (''' + city + ''', ''' + city + ' customer ' + IntToStr(i) + ''', ' + IntToStr(i * 10) + ')');
  end;
end;

procedure frxReportBeforePrint(Sender: TfrxComponent);
begin
  if Sender.Name = 'HeadName' then
    TfrxMemoView(Sender).Text := 'Customer (set by the project)';
end;

procedure MainShow(Sender: TObject; Action: string);
var
  q: TDataSet;
  ds: TfrxDBDataset;
begin
  Seed;
  btnPdf.Click;
  btnMissing.Click;
  SQLQuery('SELECT city, name, amount FROM items WHERE amount > 100 ORDER BY city, id', q);
  ds := TfrxDBDataset.Create(nil);
  ds.UserName := 'Report';
  ds.DataSet := q;
  if frxReport.LoadFromFile('{PROJECT}Report/List.fr3') then
  begin
    frxReport.DataSets.Add(ds);
    frxReport.Variables['Heading'] := '''From the script''';
    if frxReport.PrepareReport then
    begin
      frxPDFExport1.FileName := '{PROJECT}script.pdf';
      frxPDFExport1.ShowDialog := False;
      frxReport.Export(frxPDFExport1);
      frxHTMLExport1.FileName := '{PROJECT}script.html';
      frxHTMLExport1.ShowDialog := False;
      frxReport.Export(frxHTMLExport1);
    end;
  end;
  // Exported without PrepareReport: prepared while written.
  if frxReport.LoadFromFile('{PROJECT}Report/List.fr3') then
  begin
    frxReport.Variables['Heading'] := '''Written directly''';
    frxPDFExport1.FileName := '{PROJECT}direct.pdf';
    frxReport.Export(frxPDFExport1);
  end;
  Closer := TTimer.Create(frmMain);
  Closer.Interval := 10;
  Closer.OnTimer := @CloseProgram;
  Closer.Enabled := True;
end;

begin
end.
