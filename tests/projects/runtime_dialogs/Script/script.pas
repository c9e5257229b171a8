// The runtime's own dialogs reached by name like project forms, a data grid
// and a string grid with their options side by side, and a data source
// following its query.
var
  Seen: TStringList;

procedure Moved(Sender: TObject; Field: TField);
begin
  Seen.Add('data change ' + TDataSource(Sender).DataSet.FieldByName('name').AsString);
end;

procedure StateChanged(Sender: TObject);
begin
  if TDataSource(Sender).State = dsBrowse then
    Seen.Add('state browse')
  else
    Seen.Add('state inactive');
end;

procedure MainShow(Sender: TObject; Action: string);
var
  G: TStringGrid;
  Source: TDataSource;
  Query: TDataSet;
  Dialog: TCustomForm;
begin
  frmZentraAbout.Label2.Caption := 'Cities 1.0';
  Seen.Add('about ' + frmZentraAbout.Caption + ': ' + frmZentraAbout.Label2.Caption + ' ' + frmZentraAbout.Button1.Caption);

  frmMySQLLogin.edServer.Text := 'db.local';
  Seen.Add('login ' + frmMySQLLogin.edServer.Text + ':' + frmMySQLLogin.edPort.Text + ' ' + frmMySQLLogin.bConnect.Caption);

  frmOptionsZentra.Show;
  Seen.Add('options ' + frmOptionsZentra.TabDatabaseLoc.Caption + ' app folder '
    + BoolToStr(frmOptionsZentra.rbAppFolder.Checked, True) + ' file enabled '
    + BoolToStr(frmOptionsZentra.edFileName.Enabled, True));
  frmOptionsZentra.rbDBFilename.Checked := True;
  frmOptionsZentra.bCancel.Click;
  Seen.Add('options visible ' + BoolToStr(frmOptionsZentra.Visible, True));
  Dialog := frmOptionsZentra;
  if (Dialog is TfrmOptionsZentra) and (bCancel = frmOptionsZentra.bCancel) then
    Seen.Add('bare bCancel of ' + Dialog.Name);
  // A modal show answers at once headless: nothing presses OK.
  Dialog := frmZentraAbout;
  Seen.Add('modal ' + IntToStr(Dialog.ShowModal) + ' ' + BoolToStr(Dialog.Visible, True));

  frmZentraImageViewer.ShowImageViewer(frmZentraAbout.Image1.Picture);
  Seen.Add('viewer ' + frmZentraImageViewer.Caption + ' '
    + BoolToStr(frmZentraImageViewer.ClientWidth = frmZentraAbout.Image1.Picture.Width, True) + ' '
    + BoolToStr(frmZentraImageViewer.imgView.Stretch, True));
  frmZentraImageViewer.Close;
  Seen.Add('viewer visible ' + BoolToStr(frmZentraImageViewer.Visible, True));

  frmMain.gridCities.Options := frmMain.gridCities.Options + [goRowMoving];
  G := TStringGrid.Create(frmMain);
  G.Parent := frmMain;
  G.Options := G.Options + [goEditing, goRowMoving];
  G.ColCount := 2;
  G.Rows[0].CommaText := 'name,size';
  Seen.Add('grids ' + BoolToStr(goRowMoving in frmMain.gridCities.Options, True) + ' '
    + BoolToStr(goEditing in G.Options, True) + ' ' + G.Cells[1, 0]);

  SQLExecute('INSERT INTO cities (name) VALUES (''Oslo'')');
  SQLExecute('INSERT INTO cities (name) VALUES (''Bergen'')');
  Source := TDataSource.Create(frmMain);
  Source.OnStateChange := @StateChanged;
  Source.OnDataChange := @Moved;
  SQLQuery('SELECT name FROM cities ORDER BY name', Query);
  Source.DataSet := Query;
  Query.Next;
  Query.Close;
  Source.DataSet := nil;
  Query.Free;

  Seen.SaveToFile('{OUTPUT}');
  frmMain.Close;
end;

begin
  Seen := TStringList.Create;
end.
