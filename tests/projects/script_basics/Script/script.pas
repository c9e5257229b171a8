// Reads and changes the controls of two forms, calls a method and runs an
// OnClick handler the script installs; every observation goes to a file.
var
  Seen: TStringList;

procedure btnGoClick(Sender: TObject);
begin
  if Sender = btnGo then
    Seen.Add('clicked by btnGo')
  else
    Seen.Add('clicked by someone else');
  edName.Text := 'after click';
end;

begin
  Seen := TStringList.Create;
  Seen.Add('Caption=' + btnGo.Caption);
  Seen.Add('Text=' + edName.Text);
  Seen.Add('Other=' + edOther.Text);
  Seen.Add('Form=' + frmSecond.Caption);

  btnGo.Caption := 'Go!';
  Seen.Add('Caption=' + btnGo.Caption);

  edName.Visible := False;
  if edName.Visible then
    Seen.Add('Visible=True')
  else
    Seen.Add('Visible=False');

  lblTitle.Font.Style := [fsBold, fsItalic];
  if (fsBold in lblTitle.Font.Style) and not (fsUnderline in lblTitle.Font.Style) then
    Seen.Add('Style=bold');

  edName.Color := clRed;
  Seen.Add('Color=' + IntToStr(edName.Color));

  btnGo.OnClick := 'btnGoClick';
  btnGo.Click;
  Seen.Add('Text=' + edName.Text);

  btnGo.OnClick := @btnGoClick;
  btnGo.Click;

  Seen.SaveToFile('{OUTPUT}');
  Seen.Free;
end.
