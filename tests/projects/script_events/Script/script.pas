// Run headless: the host form's show procedure drives controls, forms the
// script builds itself, dialogs, INI files and string lists, writes what it
// saw into a file and closes the program.
var
  Seen: TStringList;
  Presses: Integer;

procedure Log(const S: string);
begin
  Seen.Add(S);
end;

procedure NameChanged(Sender: TObject);
begin
  Log('change ' + TdbEdit(Sender).Name + '=' + TdbEdit(Sender).Text);
end;

procedure NotesChanged(Sender: TObject);
begin
  Log('notes ' + IntToStr(TdbMemo(Sender).Lines.Count));
end;

procedure OkPressed(Sender: TObject);
begin
  Presses := Presses + 1;
  Log('pressed ' + TButton(Sender).Caption);
end;

procedure DialogShown(Sender: TObject);
var
  F: TForm;
begin
  F := TForm(Sender);
  Log('shown ' + F.Caption);
  if F.Tag = 1 then
    TButton(F.FindComponent('btnOk')).Click;
end;

procedure KeepOpen(Sender: TObject; var CanClose: Boolean);
begin
  CanClose := False;
  Log('close refused');
end;

procedure Broken(Sender: TObject);
begin
  RaiseException('broken handler');
end;

procedure RuntimeForm;
var
  F: TForm;
  B: TButton;
  E: TEdit;
  C: TCheckBox;
  Result: Integer;
begin
  F := TForm.Create(nil);
  F.Caption := 'Ask';
  F.OnShow := @DialogShown;
  B := TButton.Create(F);
  B.Name := 'btnOk';
  B.Parent := F;
  B.Caption := 'OK';
  B.ModalResult := mrOk;
  B.OnClick := @OkPressed;
  E := TEdit.Create(F);
  E.Parent := F;
  E.Text := 'typed';
  C := TCheckBox.Create(F);
  C.Parent := F;
  C.Checked := True;
  Log('controls ' + IntToStr(F.ControlCount) + ' ' + E.Text + ' ' + BoolToStr(C.Checked, True));

  F.Tag := 1;
  Result := F.ShowModal;
  Log('modal ' + IntToStr(Result) + ' presses ' + IntToStr(Presses));
  F.Tag := 0;
  Result := F.ShowModal;
  Log('modal ' + IntToStr(Result));

  F.OnCloseQuery := @KeepOpen;
  F.Show;
  F.Close;
  Log('visible after refused close ' + BoolToStr(F.Visible, True));
  F.OnCloseQuery := nil;
  F.Close;
  Log('visible after close ' + BoolToStr(F.Visible, True));

  B.OnClick := @Broken;
  B.Click;
  Log('after broken handler');
  F.Free;
end;

procedure Dialogs;
var
  Value: string;
begin
  Log('input ' + InputBox('Name', 'Your name', 'nobody'));
  Value := 'kept';
  Log('query ' + BoolToStr(InputQuery('Name', 'Your name', Value), True) + ' ' + Value);
  Log('confirm ' + IntToStr(MessageDlg('Go on?', mtConfirmation, [mbYes, mbNo], 0)));
  Log('save ' + IntToStr(MessageDlg('Save?', mtConfirmation, [mbYes, mbNo, mbCancel], 0)));
end;

procedure IniFiles;
var
  Ini: TIniFile;
  Mem: TMemIniFile;
begin
  Ini := TIniFile.Create('{OUTPUT}.ini');
  Ini.WriteString('Main', 'Name', 'Ann');
  Ini.WriteInteger('Main', 'Count', 3);
  Ini.Free;
  Mem := TMemIniFile.Create('{OUTPUT}.ini');
  Log('ini ' + Mem.ReadString('main', 'name', '?') + ' ' + IntToStr(Mem.ReadInteger('Main', 'Count', 0) + 1)
      + ' ' + Mem.ReadString('Main', 'Missing', 'default'));
  Mem.Free;
end;

procedure StringLists;
var
  L: TStringList;
begin
  L := TStringList.Create;
  L.CommaText := 'pear,apple,fig';
  L.Sorted := True;
  Log('sorted ' + L.CommaText + ' fig at ' + IntToStr(L.IndexOf('fig')));
  L.Sorted := False;
  L.Clear;
  L.Add('colour=red');
  L.Values['size'] := 'large';
  Log('values ' + L.Values['colour'] + ' ' + L.Names[1] + ' ' + IntToStr(L.Count));
  L.Free;
end;

procedure CloseProgram(Sender: TObject);
begin
  TTimer(Sender).Enabled := False;
  frmMain.Close;
end;

procedure MainShow(Sender: TObject; Action: string);
var
  Closer: TTimer;
begin
  Log('show ' + TAForm(Sender).Name + ' ' + Action);
  edName.Text := 'Zed';
  meNotes.Lines.Add('one');
  RuntimeForm;
  Dialogs;
  IniFiles;
  StringLists;
  Log('main form still works: ' + edName.Text);
  Seen.SaveToFile('{OUTPUT}');
  // The host form is still being shown: it closes once the program runs.
  Closer := TTimer.Create(frmMain);
  Closer.Interval := 10;
  Closer.OnTimer := @CloseProgram;
  Closer.Enabled := True;
end;

begin
  Seen := TStringList.Create;
  Log('main block');
end.
