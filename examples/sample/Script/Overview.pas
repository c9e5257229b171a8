// The "Overview" button of the main form: a window made by the script with
// the number of records of each table in a name/value list. Its two buttons
// follow actions: "Refresh" counts again and is only enabled while the list
// is shown, "Close" closes the window.
unit Overview;

interface

procedure ShowDatabaseOverview(Sender: TObject; var Cancel: Boolean);

implementation

var
  OverviewForm: TForm;
  Counts: TValueListEditor;

procedure CountRecords(Sender: TObject);
const
  Tables: array[0..5] of string = ('customers', 'cities', 'products', 'categories', 'orders', 'order_lines');
var
  i: Integer;
begin
  Counts.Strings.Clear;
  for i := Low(Tables) to High(Tables) do
    Counts.Values[Tables[i]] := IntToStr(SQLExecute('SELECT COUNT(*) FROM ' + Tables[i]));
end;

procedure AllowRefresh(Sender: TObject);
begin
  TAction(Sender).Enabled := Counts.Visible;
end;

procedure CloseOverview(Sender: TObject);
begin
  OverviewForm.ModalResult := mrOk;
end;

function ActionButton(Action: TAction; Left: Integer): TButton;
begin
  Result := TButton.Create(OverviewForm);
  Result.Parent := OverviewForm;
  Result.SetBounds(Left, 236, 90, 27);
  Result.Action := Action;
end;

procedure ShowDatabaseOverview(Sender: TObject; var Cancel: Boolean);
var
  Actions: TActionList;
  Refresh, Done: TAction;
begin
  OverviewForm := TForm.Create(nil);
  try
    OverviewForm.Caption := 'Overview';
    OverviewForm.Position := poMainFormCenter;
    OverviewForm.ClientWidth := 300;
    OverviewForm.ClientHeight := 272;
    Counts := TValueListEditor.Create(OverviewForm);
    Counts.Parent := OverviewForm;
    Counts.SetBounds(8, 8, 284, 220);
    Counts.TitleCaptions[0] := 'Table';
    Counts.TitleCaptions[1] := 'Records';

    Actions := TActionList.Create(OverviewForm);
    Refresh := TAction.Create(Actions);
    Refresh.Caption := '&Refresh';
    Refresh.OnExecute := @CountRecords;
    Refresh.OnUpdate := @AllowRefresh;
    Done := TAction.Create(Actions);
    Done.Caption := 'Close';
    Done.OnExecute := @CloseOverview;
    ActionButton(Actions[0], 104);
    ActionButton(Actions[1], 202);

    Refresh.Execute;
    OverviewForm.ShowModal;
  finally
    OverviewForm.Free;
  end;
end;

end.
