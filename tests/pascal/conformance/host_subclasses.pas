program HostSubclasses;

{$APPTYPE CONSOLE}

uses SysUtils, Classes;

type
  // A string list that counts what it was given and keeps its lines upper case.
  TLog = class(TStringList)
  private
    FAdded: Integer;
    FTag: string;
  public
    constructor Create(const ATag: string);
    destructor Destroy; override;
    function Add(const S: string): Integer; override;
    function Summary: string;
    property Added: Integer read FAdded;
  end;

  TStampedLog = class(TLog)
    function Add(const S: string): Integer; override;
  end;

  TPlainList = class(TStringList)
    procedure AddPair(const A, B: string);
  end;

  TBag = class(TList)
    function Total: Integer;
  end;

var
  Freed: Integer = 0;

constructor TLog.Create(const ATag: string);
begin
  inherited Create;
  FTag := ATag;
end;

destructor TLog.Destroy;
begin
  Inc(Freed);
  WriteLn('destroying ', FTag, ' with ', Count, ' lines');
  inherited Destroy;
end;

function TLog.Add(const S: string): Integer;
begin
  Inc(FAdded);
  Result := inherited Add(UpperCase(S));
end;

function TLog.Summary: string;
begin
  Result := FTag + ': ' + IntToStr(Count) + ' lines, ' + IntToStr(FAdded) + ' added, first ' + Strings[0];
end;

function TStampedLog.Add(const S: string): Integer;
begin
  Result := inherited Add('#' + IntToStr(Added + 1) + ' ' + S);
end;

procedure TPlainList.AddPair(const A, B: string);
begin
  Add(A + '=' + B);
end;

function TBag.Total: Integer;
begin
  Result := Count * 10;
end;

procedure Fill(L: TStrings);
begin
  L.Add('gamma');
  L.Add('alpha');
  L.Add('beta');
end;

var
  Log: TLog;
  Stamped: TStampedLog;
  Plain: TPlainList;
  Bag: TBag;
  S: TStringList;
  I: Integer;
begin
  Log := TLog.Create('main');
  Fill(Log);
  WriteLn(Log.Summary);
  Log.Sort;
  WriteLn(Log.CommaText);
  WriteLn(Log.IndexOf('BETA'), ' ', Log.IndexOf('beta'), ' ', Log is TStringList, ' ', Log is TStrings);
  Log.Delete(0);
  WriteLn(Log.Count, ' ', StringReplace(Log.Text, Log.LineBreak, '|', [rfReplaceAll]));
  Log.Free;

  Stamped := TStampedLog.Create('stamped');
  Fill(Stamped);
  for I := 0 to Stamped.Count - 1 do
    WriteLn(Stamped[I]);
  S := Stamped;
  S.Add('through the base');
  WriteLn(Stamped.Strings[Stamped.Count - 1], ' ', Stamped.Added);
  FreeAndNil(Stamped);
  WriteLn('freed ', Freed, ' ', Stamped = nil);

  Plain := TPlainList.Create;
  Plain.AddPair('name', 'Ann');
  Plain.AddPair('city', 'Oslo');
  Plain.Sorted := True;
  WriteLn(Plain.Values['city'], ' ', Plain.Names[0], ' ', Plain.Count, ' ', Plain.ClassName);
  Plain.Free;

  Bag := TBag.Create;
  Bag.Add(nil);
  Bag.Add(nil);
  Bag.Add(nil);
  Bag.Delete(1);
  WriteLn(Bag.Count, ' ', Bag.Total, ' ', Bag.ClassName, ' ', Bag.ClassParent.ClassName);
  Bag.Free;
end.
