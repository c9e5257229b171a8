// Window titles: a form's caption followed by the day it is, written out
// ("Customers - Sunday, 13 December 2026"). Setting it again replaces the day
// rather than adding a second one.
unit Titles;

interface

function TitleWithDay(const Title: string; Day: TDateTime): string;

implementation

const
  Separator = ' - ';

function TitleWithDay(const Title: string; Day: TDateTime): string;
var
  At: Integer;
begin
  Result := Title;
  At := Pos(Separator, Result);
  if At > 0 then
    Result := Copy(Result, 1, At - 1);
  Result := Result + Separator + FormatDateTime('dddd, d mmmm yyyy', Day);
end;

end.
