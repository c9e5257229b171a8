// Notes about a customer, kept as formatted text in Notes\customer-<id>.rtf:
// the "Notes" button on the customer form opens them in a rich text editor
// whose buttons (or Ctrl+B, Ctrl+I, Ctrl+Shift+L) make the selected text
// bold, italic or red and the current paragraph a bulleted one; Save writes
// the file again, Print prints the note. A new note starts as a heading with
// the customer's name over a bulleted list of what to write down.
var
  NotesEditor: TRichEdit;
  NotesFile: string;

procedure NotesBold(Sender: TObject);
begin
  NotesEditor.SelAttributes.Bold := not NotesEditor.SelAttributes.Bold;
end;

procedure NotesItalic(Sender: TObject);
begin
  NotesEditor.SelAttributes.Italic := not NotesEditor.SelAttributes.Italic;
end;

procedure NotesRed(Sender: TObject);
begin
  NotesEditor.SelAttributes.Color := clRed;
end;

procedure NotesBullets(Sender: TObject);
begin
  if NotesEditor.Paragraph.Numbering = nsBullet then
    NotesEditor.Paragraph.Numbering := nsNone
  else
    NotesEditor.Paragraph.Numbering := nsBullet;
end;

procedure NotesSave(Sender: TObject);
begin
  NotesEditor.Lines.SaveToFile(NotesFile);
end;

procedure NotesPrint(Sender: TObject);
begin
  NotesEditor.Print('Customer notes');
end;

procedure NotesStart(const CustomerName, Phone: string);
var
  Heading, Points: Integer;
begin
  NotesEditor.Lines.Add('Notes about ' + CustomerName);
  NotesEditor.Lines.Add('Phone: ' + Phone);
  NotesEditor.Lines.Add('Wishes: ');
  NotesEditor.Lines.Add('Next step: ');
  Heading := Length(NotesEditor.Lines[0]);
  NotesEditor.SelStart := 0;
  NotesEditor.SelLength := Heading;
  NotesEditor.SelAttributes.Bold := True;
  NotesEditor.SelAttributes.Size := 14;
  NotesEditor.SelAttributes.Color := clNavy;
  NotesEditor.Paragraph.Alignment := taCenter;
  Points := Length(NotesEditor.Lines[1]) + Length(NotesEditor.Lines[2]) + Length(NotesEditor.Lines[3]) + 2;
  NotesEditor.SelStart := Heading + 1;
  NotesEditor.SelLength := Points;
  NotesEditor.Paragraph.Numbering := nsBullet;
  NotesEditor.SelStart := Heading + 1 + Length(NotesEditor.Lines[1]) + 1 + Length(NotesEditor.Lines[2]);
end;

procedure CustomerNotes(Sender: TObject; var Cancel: Boolean);
var
  F: TForm;
  B: TButton;
  Id: Integer;
begin
  Id := frmCustomer.btnSave.dbGeneralTableId;
  if Id <= 0 then
  begin
    ShowMessage('Save the customer first.');
    Exit;
  end;
  ForceDirectories(ExtractFilePath(Application.ExeName) + 'Notes');
  NotesFile := ExtractFilePath(Application.ExeName) + 'Notes\customer-' + IntToStr(Id) + '.rtf';
  F := TForm.Create(nil);
  try
    F.Caption := 'Notes about ' + frmCustomer.edtName.Text;
    F.Width := 520;
    F.Height := 380;
    F.Position := poScreenCenter;
    NotesEditor := TRichEdit.Create(F);
    NotesEditor.Parent := F;
    NotesEditor.SetBounds(8, 44, 488, 290);
    if FileExists(NotesFile) then
      NotesEditor.Lines.LoadFromFile(NotesFile)
    else
      NotesStart(frmCustomer.edtName.Text, frmCustomer.edtPhone.Text);
    B := TButton.Create(F); B.Parent := F; B.SetBounds(8, 8, 70, 27); B.Caption := 'Bold'; B.OnClick := @NotesBold;
    B := TButton.Create(F); B.Parent := F; B.SetBounds(84, 8, 70, 27); B.Caption := 'Italic'; B.OnClick := @NotesItalic;
    B := TButton.Create(F); B.Parent := F; B.SetBounds(160, 8, 70, 27); B.Caption := 'Red'; B.OnClick := @NotesRed;
    B := TButton.Create(F); B.Parent := F; B.SetBounds(236, 8, 70, 27); B.Caption := 'Bullets'; B.OnClick := @NotesBullets;
    B := TButton.Create(F); B.Parent := F; B.SetBounds(350, 8, 70, 27); B.Caption := 'Print'; B.OnClick := @NotesPrint;
    B := TButton.Create(F); B.Parent := F; B.SetBounds(426, 8, 70, 27); B.Caption := 'Save'; B.OnClick := @NotesSave;
    F.ShowModal;
  finally
    F.Free;
  end;
end;
