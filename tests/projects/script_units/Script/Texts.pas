(* Small text helpers; the unit is named by its name alone in `uses`. *)
unit Texts;

interface

uses 'lib\JOURNAL.pas';

function Padded(const S: string; Width: Integer): string;
function Initials(const Name: string): string;

implementation

function Padded(const S: string; Width: Integer): string;
begin
  Result := S;
  while Length(Result) < Width do
    Result := Result + '.';
end;

function Initials(const Name: string): string;
label
  next;
var
  i: Integer;
begin
  Result := '';
  for i := 1 to Length(Name) do
  begin
    if Name[i] = ' ' then goto next;
    if (i = 1) or (Name[i - 1] = ' ') then
      Result := Result + UpperCase(Name[i]);
  next:
  end;
end;

begin
  Note('texts ready');
end.
