// Run headless: units in their full form (interface, implementation,
// initialization, finalization) and in the plain one, reached through `uses`
// by file name and by unit name; the journal is written when the program
// ends.
program UnitsProject;

uses
  Texts,
  'Lib/journal.pas';

const
  Width = 8;

procedure Clicked(Sender: TObject);
begin
  (Sender as TdbButton).Caption := 'Done';
  NoteFmt('%s clicked, caption %s', [TdbButton(Sender).Name, btnGo.Caption]);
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
  Note('show ' + Action);
  Note(Padded(edName.Text, Width) + '|' + Initials('ada lovelace king'));
  btnGo.OnClick := @Clicked;
  btnGo.Click;
  Closer := TTimer.Create(frmMain);
  Closer.Interval := 10;
  Closer.OnTimer := @CloseProgram;
  Closer.Enabled := True;
end;

procedure MainClose(Sender: TObject; Action: string);
begin
  Note('close procedure');
end;

begin
  Note('main block');
end.

Anything after the final end is not read: notes, old code, 'quotes.
