program TryJumps;
{$APPTYPE CONSOLE}
uses SysUtils;
label 10, 20, 30, 40;
var I, N: Integer;

procedure Retry;
label again;
var Tries: Integer;
begin
  Tries := 0;
again:
  try
    Inc(Tries);
    if Tries < 3 then raise Exception.Create('fail ' + IntToStr(Tries));
    WriteLn('ok after ', Tries);
  except
    on E: Exception do
    begin
      WriteLn(E.Message);
    end;
  end;
  if Tries < 3 then goto again;
end;

begin
  N := 0;
  try
    I := 0;
  10:
    Inc(I);
    if I < 5 then goto 10;
    N := I;
  finally
    WriteLn('finally ', N);
  end;
  try
    raise Exception.Create('boom');
  except
    I := 0;
  20:
    Inc(I);
    if I < 3 then goto 20;
    WriteLn('handler looped ', I);
  end;
  for I := 1 to 3 do
  begin
    try
      if I = 2 then Continue;
      Write('body', I, ' ');
    finally
      N := 0;
    30:
      Inc(N);
      if N < 2 then goto 30;
      Write('fin', I, N, ' ');
    end;
  end;
  WriteLn;
  Retry;
  goto 40;
  WriteLn('skipped');
40:
  WriteLn('end');
end.
