// A letter to the customer on the customer form: the template
// Templates\letter.docx filled with the customer's name, city and phone,
// saved under Letters\ and opened in the desktop's word processor.
procedure CustomerLetter(Sender: TObject; var Cancel: Boolean);
var
  W: TWord;
  Folder, FileName: string;
begin
  if Trim(frmCustomer.edtName.Text) = '' then
  begin
    ShowMessage('Type the customer''s name first.');
    Exit;
  end;
  Folder := ExtractFilePath(Application.ExeName);
  ForceDirectories(Folder + 'Letters');
  FileName := Folder + 'Letters\letter-' + FormatDateTime('yyyymmdd-hhnnss', Now) + '.docx';
  W := TWord.Create;
  try
    W.AddTemplate(Folder + 'Templates\letter.docx');
    W.FindAndReplace('[NAME]', frmCustomer.edtName.Text);
    W.FindAndReplace('[CITY]', frmCustomer.cmbCity.Text);
    W.FindAndReplace('[PHONE]', frmCustomer.edtPhone.Text);
    W.FindAndReplace('[DATE]', DateToStr(Date));
    W.SaveAs(FileName);
    W.Quit;
  finally
    W.Free;
  end;
  OpenFile(FileName);
end;
