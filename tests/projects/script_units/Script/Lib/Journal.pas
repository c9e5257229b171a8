{ The project's journal: every unit writes what it saw here; the journal
  reaches its file when the program ends. }
unit Journal;

interface

uses
  SysUtils, Classes;

procedure Note(const S: string);
procedure NoteFmt(const Fmt: string; const Args: array of const);

implementation

var
  Lines: TStringList;

procedure Note(const S: string);
begin
  Lines.Add(S);
end;

procedure NoteFmt;
begin
  Note(Format(Fmt, Args));
end;

initialization
  Lines := TStringList.Create;
  Note('journal opened');

finalization
  Note('journal closed');
  Lines.SaveToFile('{OUTPUT}');
  Lines.Free;
end.
