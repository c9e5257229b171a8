// The sample's script: the main block runs once at start, before the forms show.
begin
  frmMain.Caption := frmMain.Caption + ' - ' + DateToStr(Date);
  edtFindName.TextHint := 'part of a name';
end.
