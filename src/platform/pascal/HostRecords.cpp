#include "platform/pascal/HostRecords.h"

namespace pascal {

const std::u16string& hostRecordsSource()
{
    static const std::u16string text = uR"(
type
  TPoint = record
    X, Y: Integer;
    function IsZero: Boolean;
    procedure Offset(DX, DY: Integer);
  end;
  TSize = record
    cx, cy: Integer;
  end;
  TRect = record
    Left, Top, Right, Bottom: Integer;
  private
    function GetWidth: Integer;
    procedure SetWidth(Value: Integer);
    function GetHeight: Integer;
    procedure SetHeight(Value: Integer);
    function GetTopLeft: TPoint;
    procedure SetTopLeft(const P: TPoint);
    function GetBottomRight: TPoint;
    procedure SetBottomRight(const P: TPoint);
  public
    function IsEmpty: Boolean;
    function Contains(const P: TPoint): Boolean;
    function IntersectsWith(const R: TRect): Boolean;
    function CenterPoint: TPoint;
    procedure Offset(DX, DY: Integer);
    procedure Inflate(DX, DY: Integer);
    procedure NormalizeRect;
    property Width: Integer read GetWidth write SetWidth;
    property Height: Integer read GetHeight write SetHeight;
    property TopLeft: TPoint read GetTopLeft write SetTopLeft;
    property BottomRight: TPoint read GetBottomRight write SetBottomRight;
  end;

function Point(X, Y: Integer): TPoint;
begin
  Result.X := X;
  Result.Y := Y;
end;

function SmallPoint(X, Y: Integer): TPoint;
begin
  Result.X := X;
  Result.Y := Y;
end;

function Size(cx, cy: Integer): TSize;
begin
  Result.cx := cx;
  Result.cy := cy;
end;

function Rect(Left, Top, Right, Bottom: Integer): TRect;
begin
  Result.Left := Left;
  Result.Top := Top;
  Result.Right := Right;
  Result.Bottom := Bottom;
end;

function Bounds(ALeft, ATop, AWidth, AHeight: Integer): TRect;
begin
  Result := Rect(ALeft, ATop, ALeft + AWidth, ATop + AHeight);
end;

function IsRectEmpty(const Rect: TRect): Boolean;
begin
  Result := (Rect.Right <= Rect.Left) or (Rect.Bottom <= Rect.Top);
end;

function PtInRect(const Rect: TRect; const P: TPoint): Boolean;
begin
  Result := (P.X >= Rect.Left) and (P.X < Rect.Right) and (P.Y >= Rect.Top) and (P.Y < Rect.Bottom);
end;

function EqualRect(const R1, R2: TRect): Boolean;
begin
  Result := (R1.Left = R2.Left) and (R1.Top = R2.Top) and (R1.Right = R2.Right) and (R1.Bottom = R2.Bottom);
end;

function IntersectRect(var Rect: TRect; const R1, R2: TRect): Boolean;
var R: TRect;
begin
  R := R1;
  if R2.Left > R.Left then R.Left := R2.Left;
  if R2.Top > R.Top then R.Top := R2.Top;
  if R2.Right < R.Right then R.Right := R2.Right;
  if R2.Bottom < R.Bottom then R.Bottom := R2.Bottom;
  Result := not IsRectEmpty(R);
  if not Result then R := Bounds(0, 0, 0, 0);
  Rect := R;
end;

function UnionRect(var Rect: TRect; const R1, R2: TRect): Boolean;
var R: TRect;
begin
  if IsRectEmpty(R1) then
    R := R2
  else begin
    R := R1;
    if not IsRectEmpty(R2) then begin
      if R2.Left < R.Left then R.Left := R2.Left;
      if R2.Top < R.Top then R.Top := R2.Top;
      if R2.Right > R.Right then R.Right := R2.Right;
      if R2.Bottom > R.Bottom then R.Bottom := R2.Bottom;
    end;
  end;
  Result := not IsRectEmpty(R);
  if not Result then R := Bounds(0, 0, 0, 0);
  Rect := R;
end;

function OffsetRect(var Rect: TRect; DX, DY: Integer): Boolean;
begin
  Rect.Left := Rect.Left + DX;
  Rect.Right := Rect.Right + DX;
  Rect.Top := Rect.Top + DY;
  Rect.Bottom := Rect.Bottom + DY;
  Result := True;
end;

function InflateRect(var Rect: TRect; DX, DY: Integer): Boolean;
begin
  Rect.Left := Rect.Left - DX;
  Rect.Right := Rect.Right + DX;
  Rect.Top := Rect.Top - DY;
  Rect.Bottom := Rect.Bottom + DY;
  Result := True;
end;

function CenterPoint(const Rect: TRect): TPoint;
begin
  Result.X := (Rect.Left + Rect.Right) div 2;
  Result.Y := (Rect.Top + Rect.Bottom) div 2;
end;

function TPoint.IsZero: Boolean;
begin
  Result := (X = 0) and (Y = 0);
end;

procedure TPoint.Offset(DX, DY: Integer);
begin
  X := X + DX;
  Y := Y + DY;
end;

function TRect.GetWidth: Integer; begin Result := Right - Left; end;
procedure TRect.SetWidth(Value: Integer); begin Right := Left + Value; end;
function TRect.GetHeight: Integer; begin Result := Bottom - Top; end;
procedure TRect.SetHeight(Value: Integer); begin Bottom := Top + Value; end;
function TRect.GetTopLeft: TPoint; begin Result := Point(Left, Top); end;
procedure TRect.SetTopLeft(const P: TPoint); begin Left := P.X; Top := P.Y; end;
function TRect.GetBottomRight: TPoint; begin Result := Point(Right, Bottom); end;
procedure TRect.SetBottomRight(const P: TPoint); begin Right := P.X; Bottom := P.Y; end;
function TRect.IsEmpty: Boolean; begin Result := IsRectEmpty(Self); end;
function TRect.Contains(const P: TPoint): Boolean; begin Result := PtInRect(Self, P); end;
function TRect.CenterPoint: TPoint; begin Result := Point((Left + Right) div 2, (Top + Bottom) div 2); end;
procedure TRect.Offset(DX, DY: Integer); begin OffsetRect(Self, DX, DY); end;
procedure TRect.Inflate(DX, DY: Integer); begin InflateRect(Self, DX, DY); end;

function TRect.IntersectsWith(const R: TRect): Boolean;
begin
  Result := (Left < R.Right) and (Right > R.Left) and (Top < R.Bottom) and (Bottom > R.Top);
end;

procedure TRect.NormalizeRect;
var T: Integer;
begin
  if Left > Right then begin T := Left; Left := Right; Right := T; end;
  if Top > Bottom then begin T := Top; Top := Bottom; Bottom := T; end;
end;

end.
)";
    return text;
}

namespace {

Value recordOf(std::initializer_list<int64_t> fields)
{
    Value v;
    auto* r = new RecObj;
    for (int64_t f : fields)
        r->fields.push_back(Value::integer(f));
    v.h = r;
    v.type = VT::Record;
    return v;
}

const std::vector<Value>& fieldsOf(const Value& v, size_t count, const char* typeName)
{
    if (v.type != VT::Record || v.rec()->fields.size() != count)
        throw ScriptError(std::string("A ") + typeName + " value expected");
    return v.rec()->fields;
}

} // namespace

Value pointValue(int64_t x, int64_t y) { return recordOf({x, y}); }
Value sizeValue(int64_t cx, int64_t cy) { return recordOf({cx, cy}); }
Value rectValue(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return recordOf({left, top, right, bottom});
}

PointFields pointFields(const Value& v)
{
    const auto& f = fieldsOf(v, 2, "TPoint");
    return {toInt(f[0]), toInt(f[1])};
}

RectFields rectFields(const Value& v)
{
    const auto& f = fieldsOf(v, 4, "TRect");
    return {toInt(f[0]), toInt(f[1]), toInt(f[2]), toInt(f[3])};
}

} // namespace pascal
