// Accuracy of every function against MPFR/MPC at 256 bits, over grids of
// arguments from 1E-30 to 1E30 in both parts and all four quadrants.
//
// The error of a result is measured normwise: the larger of the errors of its
// two parts, in units of the last place (of extended precision) of the larger
// part of the true result. A real result is its own larger part. Arguments go
// to the reference bit for bit (mpfr_set_ld). Points where the true result is
// not finite, or its larger part is zero or below the normal range, are left
// out. Each test prints the largest error it found per function.
#include <gtest/gtest.h>
#include <mpc.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TestHelpers.h"
#include "complex/math/ComplTrig.h"

using namespace korvane;
using namespace korvane_test;

namespace {

constexpr mpfr_prec_t kPrec = 256;
constexpr mpfr_rnd_t kRnd = MPFR_RNDN;
const mpc_rnd_t kCRnd = MPC_RNDNN;

struct Real {
  mpfr_t v;
  explicit Real(mpfr_prec_t prec = kPrec) { mpfr_init2(v, prec); }
  explicit Real(Extended x) : Real() { mpfr_set_ld(v, x, kRnd); }
  ~Real() { mpfr_clear(v); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
};

struct Cplx {
  mpc_t v;
  explicit Cplx(mpfr_prec_t prec = kPrec) { mpc_init2(v, prec); }
  explicit Cplx(const TComplexRec& z) : Cplx() { Set(z); }
  ~Cplx() { mpc_clear(v); }
  Cplx(const Cplx&) = delete;
  Cplx& operator=(const Cplx&) = delete;
  void Set(const TComplexRec& z) {
    mpfr_set_ld(mpc_realref(v), z.Re, kRnd);
    mpfr_set_ld(mpc_imagref(v), z.Im, kRnd);
  }
  mpfr_ptr re() { return mpc_realref(v); }
  mpfr_ptr im() { return mpc_imagref(v); }
};

// The true results of one evaluation: one or two parts.
struct Truth {
  Real a, b;
  bool two = true;
};

const Real& LdblMin() {
  static const Real r(LDBL_MIN);
  return r;
}
const Real& LdblMax() {
  static const Real r(LDBL_MAX);
  return r;
}

// Normwise error in ulps; a negative value means the point is left out.
double ErrorUlps(Extended g0, Extended g1, const Truth& t) {
  if (!mpfr_number_p(t.a.v) || (t.two && !mpfr_number_p(t.b.v))) return -1;
  Real scale;
  mpfr_abs(scale.v, t.a.v, kRnd);
  if (t.two && mpfr_cmpabs(t.b.v, scale.v) > 0) mpfr_abs(scale.v, t.b.v, kRnd);
  if (mpfr_zero_p(scale.v) || mpfr_less_p(scale.v, LdblMin().v) ||
      mpfr_greater_p(scale.v, LdblMax().v))
    return -1;
  if (!std::isfinite(g0) || (t.two && !std::isfinite(g1))) return INFINITY;
  Real d0(g0), d1(t.two ? g1 : 0);
  mpfr_sub(d0.v, d0.v, t.a.v, kRnd);
  mpfr_abs(d0.v, d0.v, kRnd);
  if (t.two) {
    mpfr_sub(d1.v, d1.v, t.b.v, kRnd);
    mpfr_abs(d1.v, d1.v, kRnd);
    if (mpfr_greater_p(d1.v, d0.v)) mpfr_set(d0.v, d1.v, kRnd);
  }
  // scale = m 2^e with m in [0.5, 1): one ulp is 2^(e - 64).
  const mpfr_exp_t e = mpfr_get_exp(scale.v);
  mpfr_mul_2si(d0.v, d0.v, 64 - e, kRnd);
  return mpfr_get_d(d0.v, kRnd);
}

std::string Show(const TComplexRec& z) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.20Lg, %.20Lg)", z.Re, z.Im);
  return buf;
}
std::string Show(const TPolComplRec& p) { return Show(TComplexRec{p.Norm, p.Arg}); }
std::string Show(Extended x) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.20Lg", x);
  return buf;
}

// Largest error per function over one test; prints a table and checks the
// bound when it goes.
class Tally {
 public:
  explicit Tally(double bound) : bound_(bound) {}
  ~Tally() {
    for (const Row& r : rows_) {
      std::printf("  %-26s max %8.3f ulps over %7ld points%s%s\n", r.name.c_str(), r.max, r.count,
                  r.max > 0 ? "  at " : "", r.where.c_str());
      EXPECT_LE(r.max, bound_) << r.name << " at " << r.where;
      EXPECT_GT(r.count, 0) << r.name << " was never measured";
    }
    std::fflush(stdout);
  }
  void Add(const std::string& name, double ulps, const std::function<std::string()>& where) {
    Row* row = nullptr;
    for (Row& r : rows_)
      if (r.name == name) row = &r;
    if (!row) {
      rows_.push_back({name, 0, 0, ""});
      row = &rows_.back();
    }
    if (ulps < 0) return;
    ++row->count;
    if (!(ulps <= row->max)) {  // also catches NaN
      row->max = std::isnan(ulps) ? INFINITY : ulps;
      row->where = where();
    }
  }
  void Complex(const std::string& name, const TComplexRec& got, const Truth& t,
               const std::function<std::string()>& where) {
    Add(name, ErrorUlps(got.Re, got.Im, t), where);
  }
  void Polar(const std::string& name, const TPolComplRec& got, const Truth& t,
             const std::function<std::string()>& where) {
    Add(name, ErrorUlps(got.Norm, got.Arg, t), where);
  }
  void Scalar(const std::string& name, Extended got, Truth& t,
              const std::function<std::string()>& where) {
    t.two = false;
    Add(name, ErrorUlps(got, 0, t), where);
  }

 private:
  struct Row {
    std::string name;
    double max;
    long count;
    std::string where;
  };
  double bound_;
  std::vector<Row> rows_;
};

// Magnitudes of the parts: powers of ten over the whole range, other
// mantissas, and the places where the functions switch or cancel.
std::vector<Extended> FineMagnitudes() {
  std::vector<Extended> m;
  for (int k = -30; k <= 30; k += 3) m.push_back(std::pow(10.0L, k));
  for (int k : {-20, -10, -5, -2, -1, 0, 1, 2, 5, 10, 20}) m.push_back(3.7L * std::pow(10.0L, k));
  for (Extended v : {0.9999L, 1.0001L, 1 + 0x1p-40L, 1 - 0x1p-40L, 0.6L, 0.8L, 0.25L, 0.5L, 2.0L,
                     9.99E-5L, 1.0001E-4L, 1.2E-4L, 0.3L, 2.5L, 11000.0L, 0x1p32L, 0x1p64L})
    m.push_back(v);
  return m;
}

std::vector<Extended> CoarseMagnitudes() {
  return {1E-30L, 1E-15L, 1E-5L, 0.37L, 1.0L, 3.7L, 1E5L, 1E15L, 1E30L};
}

std::vector<Extended> Signed(const std::vector<Extended>& mags) {
  std::vector<Extended> v;
  for (Extended m : mags) {
    v.push_back(m);
    v.push_back(-m);
  }
  return v;
}

std::vector<TComplexRec> Grid(const std::vector<Extended>& mags) {
  const std::vector<Extended> parts = Signed(mags);
  std::vector<TComplexRec> g;
  for (Extended re : parts)
    for (Extended im : parts) g.push_back({re, im});
  return g;
}

std::vector<TPolComplRec> PolarGrid(const std::vector<Extended>& mags) {
  std::vector<TPolComplRec> g;
  for (const TComplexRec& z : Grid(mags)) g.push_back({z.Re, z.Im});
  return g;
}

const std::vector<Extended> kScalars = {1E-30L, -1E-30L, 0.37L, -0.37L, 1.0L,
                                        -1.0L,  -3.7L,   1E30L, -1E30L};

void SetPi(mpfr_t r) { mpfr_const_pi(r, kRnd); }

// (A +- pi) as the half turns of the polar functions do it, with the true pi.
void HalfTurn(mpfr_t out, Extended arg, bool up) {
  Real pi;
  SetPi(pi.v);
  mpfr_set_ld(out, arg, kRnd);
  if (up)
    mpfr_add(out, out, pi.v, kRnd);
  else
    mpfr_sub(out, out, pi.v, kRnd);
}

// Deterministic choice of indices for the sequence folds.
struct Lcg {
  unsigned long long s = 0x2545F4914F6CDD1DULL;
  std::size_t Next(std::size_t n) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((s >> 33) % n);
  }
};

}  // namespace

// The bound of all functions: a few units in the last place. Below |y| = 1E-4
// Trig takes sinh y from its first two terms; the truncation, y^4/120
// relative, comes to 12.6 ulps just below the switch.
constexpr double kBound = 8;
constexpr double kSeriesBound = 16;

TEST(ComplexAccuracy, UnaryCartesian) {
  std::printf("Cartesian functions of one argument:\n");
  Tally tally(kBound);
  Truth t;
  Cplx z, w;
  for (const TComplexRec& a : Grid(FineMagnitudes())) {
    z.Set(a);
    const auto at = [&] { return Show(a); };

    mpc_norm(t.a.v, z.v, kRnd);
    tally.Scalar("CSqrNorm", CSqrNorm(a), t, at);
    mpc_abs(t.a.v, z.v, kRnd);
    tally.Scalar("CNorm", CNorm(a), t, at);
    mpc_arg(t.a.v, z.v, kRnd);
    tally.Scalar("CArg", CArg(a), t, at);

    t.two = true;
    mpc_conj(w.v, z.v, kCRnd);
    mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
    tally.Complex("CConj", CConj(a), t, at);
    mpc_sqr(w.v, z.v, kCRnd);
    mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
    tally.Complex("CSqr", CSqr(a), t, at);
    mpc_sqrt(w.v, z.v, kCRnd);
    mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
    tally.Complex("CSqrt", CSqrt(a), t, at);
    mpc_ui_div(w.v, 1, z.v, kCRnd);
    mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
    tally.Complex("CInv", CInv(a), t, at);

    mpc_abs(t.a.v, z.v, kRnd);
    mpc_arg(t.b.v, z.v, kRnd);
    tally.Polar("ComplToPolar", ComplToPolar(a), t, at);
    Extended sn = 0;
    const TPolComplRec psn = ComplToPolarSN(a, sn);
    tally.Polar("ComplToPolarSN", psn, t, at);
    mpc_norm(t.a.v, z.v, kRnd);
    tally.Scalar("ComplToPolarSN (SqrNorm)", sn, t, at);

    for (Extended x : kScalars) {
      const auto atx = [&] { return Show(a) + " x " + Show(x); };
      Real rx(x);
      t.two = true;
      mpfr_mul(t.a.v, z.re(), rx.v, kRnd), mpfr_mul(t.b.v, z.im(), rx.v, kRnd);
      tally.Complex("CScal", CScal(a, x), t, atx);
      TComplexRec s = a;
      const TComplexRec r = CScale(s, x);
      tally.Complex("CScale", s, t, atx);
      EXPECT_TRUE(Same(r, s));
      mpfr_add(t.a.v, z.re(), rx.v, kRnd), mpfr_set(t.b.v, z.im(), kRnd);
      tally.Complex("CSum(A, X)", CSum(a, x), t, atx);
      mpfr_sub(t.a.v, rx.v, z.re(), kRnd), mpfr_neg(t.b.v, z.im(), kRnd);
      tally.Complex("CDiff(X, A)", CDiff(x, a), t, atx);
    }
  }
}

TEST(ComplexAccuracy, BinaryCartesian) {
  std::printf("Cartesian functions of two arguments:\n");
  Tally tally(kBound);
  Truth t;
  Cplx za, zb, w;
  const std::vector<TComplexRec> grid = Grid(CoarseMagnitudes());
  for (const TComplexRec& a : grid) {
    za.Set(a);
    for (const TComplexRec& b : grid) {
      zb.Set(b);
      const auto at = [&] { return Show(a) + " , " + Show(b); };
      t.two = true;
      mpc_add(w.v, za.v, zb.v, kCRnd);
      mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
      tally.Complex("CSum(A, B)", CSum(a, b), t, at);
      TComplexRec s = a;
      CInc(s, b);
      tally.Complex("CInc", s, t, at);
      mpc_sub(w.v, za.v, zb.v, kCRnd);
      mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
      tally.Complex("CDiff(A, B)", CDiff(a, b), t, at);
      mpc_mul(w.v, za.v, zb.v, kCRnd);
      mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
      tally.Complex("CProd(A, B)", CProd(a, b), t, at);
      s = a;
      CMult(s, b);
      tally.Complex("CMult", s, t, at);
      mpc_div(w.v, za.v, zb.v, kCRnd);
      mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
      tally.Complex("CDiv", CDiv(a, b), t, at);
      mpfr_fmma(t.a.v, za.re(), zb.re(), za.im(), zb.im(), kRnd);
      tally.Scalar("ScalMult", ScalMult(a, b), t, at);
    }
  }
}

TEST(ComplexAccuracy, Polar) {
  std::printf("Polar functions and conversions:\n");
  Tally tally(kBound);
  Truth t;
  Real pi;
  SetPi(pi.v);
  for (const TPolComplRec& p : PolarGrid(FineMagnitudes())) {
    const auto at = [&] { return Show(p); };
    Real n(p.Norm), g(p.Arg);
    t.two = true;
    // SetPolar from the two fields.
    mpfr_abs(t.a.v, n.v, kRnd);
    if (p.Norm < 0)
      HalfTurn(t.b.v, p.Arg, p.Arg >= 0);
    else
      mpfr_set(t.b.v, g.v, kRnd);
    tally.Polar("SetPolar", SetPolar(p.Norm, p.Arg), t, at);

    mpfr_set(t.a.v, n.v, kRnd), mpfr_neg(t.b.v, g.v, kRnd);
    tally.Polar("PolarConj", PolarConj(p), t, at);
    mpfr_sqr(t.a.v, n.v, kRnd), mpfr_mul_2si(t.b.v, g.v, 1, kRnd);
    tally.Polar("PolarSquare", PolarSquare(p), t, at);
    mpfr_ui_div(t.a.v, 1, n.v, kRnd), mpfr_neg(t.b.v, g.v, kRnd);
    tally.Polar("PolarInv", PolarInv(p), t, at);

    mpfr_sin_cos(t.b.v, t.a.v, g.v, kRnd);
    mpfr_mul(t.a.v, t.a.v, n.v, kRnd), mpfr_mul(t.b.v, t.b.v, n.v, kRnd);
    tally.Complex("CPolarToDec", CPolarToDec(p), t, at);

    if (p.Norm > 0) {
      mpfr_log(t.a.v, n.v, kRnd), mpfr_set(t.b.v, g.v, kRnd);
      tally.Complex("Cln", Cln(p), t, at);
    }

    for (Extended x : kScalars) {
      const auto atx = [&] { return Show(p) + " x " + Show(x); };
      Real rx(x);
      t.two = true;
      mpfr_mul(t.a.v, n.v, rx.v, kRnd);
      if (mpfr_sgn(t.a.v) < 0) {
        mpfr_abs(t.a.v, t.a.v, kRnd);
        HalfTurn(t.b.v, p.Arg, p.Arg < 0);
      } else {
        mpfr_set(t.b.v, g.v, kRnd);
      }
      tally.Polar("PolarScal", PolarScal(p, x), t, atx);
    }
  }

  const std::vector<TPolComplRec> grid = PolarGrid(CoarseMagnitudes());
  for (const TPolComplRec& a : grid) {
    Real na(a.Norm), ga(a.Arg);
    for (const TPolComplRec& b : grid) {
      const auto at = [&] { return Show(a) + " , " + Show(b); };
      Real nb(b.Norm), gb(b.Arg);
      t.two = true;
      mpfr_mul(t.a.v, na.v, nb.v, kRnd), mpfr_add(t.b.v, ga.v, gb.v, kRnd);
      tally.Polar("PolarProd(A, B)", PolarProd(a, b), t, at);
      TPolComplRec s = a;
      const TPolComplRec r = PolarMult(s, b);
      tally.Polar("PolarMult", s, t, at);
      EXPECT_TRUE(Same(r, s));
      mpfr_div(t.a.v, na.v, nb.v, kRnd), mpfr_sub(t.b.v, ga.v, gb.v, kRnd);
      tally.Polar("PolarDiv", PolarDiv(a, b), t, at);
      mpfr_cos(t.a.v, t.b.v, kRnd);  // cos(A.Arg - B.Arg), the difference exact
      mpfr_mul(t.a.v, t.a.v, na.v, kRnd), mpfr_mul(t.a.v, t.a.v, nb.v, kRnd);
      tally.Scalar("PolarScalMult", PolarScalMult(a, b), t, at);
    }
  }
}

TEST(ComplexAccuracy, SequenceFolds) {
  std::printf("Sequence forms (1 to 4 elements):\n");
  Tally tally(kBound);
  Truth t;
  // Sums of parts from 1E-30 to 1E30 need more than 256 bits to be exact, and
  // a rounded partial sum that later cancels would spoil the reference.
  constexpr mpfr_prec_t kExact = 1024;
  Cplx acc(kExact), e;
  Real norm(kExact), arg(kExact), v;
  const std::vector<TComplexRec> grid = Grid(CoarseMagnitudes());
  Lcg lcg;
  for (int round = 0; round < 40000; ++round) {
    std::vector<TComplexRec> seq(1 + lcg.Next(4));
    for (TComplexRec& z : seq) z = grid[lcg.Next(grid.size())];
    const auto at = [&] {
      std::string s;
      for (const TComplexRec& z : seq) s += Show(z) + " ";
      return s;
    };
    std::vector<TPolComplRec> pseq;
    for (const TComplexRec& z : seq) pseq.push_back({z.Re, z.Im});

    t.two = true;
    acc.Set(seq[0]);
    for (std::size_t i = 1; i < seq.size(); ++i) e.Set(seq[i]), mpc_add(acc.v, acc.v, e.v, kCRnd);
    mpfr_set(t.a.v, acc.re(), kRnd), mpfr_set(t.b.v, acc.im(), kRnd);
    tally.Complex("CSum(sequence)", CSum(seq), t, at);

    acc.Set(seq[0]);
    for (std::size_t i = 1; i < seq.size(); ++i) e.Set(seq[i]), mpc_mul(acc.v, acc.v, e.v, kCRnd);
    mpfr_set(t.a.v, acc.re(), kRnd), mpfr_set(t.b.v, acc.im(), kRnd);
    tally.Complex("CProd(sequence)", CProd(seq), t, at);

    mpfr_set_ld(norm.v, pseq[0].Norm, kRnd), mpfr_set_ld(arg.v, pseq[0].Arg, kRnd);
    for (std::size_t i = 1; i < pseq.size(); ++i) {
      mpfr_set_ld(v.v, pseq[i].Norm, kRnd), mpfr_mul(norm.v, norm.v, v.v, kRnd);
      mpfr_set_ld(v.v, pseq[i].Arg, kRnd), mpfr_add(arg.v, arg.v, v.v, kRnd);
    }
    mpfr_set(t.a.v, norm.v, kRnd), mpfr_set(t.b.v, arg.v, kRnd);
    tally.Polar("PolarProd(sequence)", PolarProd(pseq), t, at);
  }
}

TEST(ComplexAccuracy, ElementaryFunctions) {
  std::printf("Elementary functions:\n");
  Tally tally(kBound);
  Tally seriesTally(kSeriesBound);
  Truth t, t2;
  Cplx z, w, w2;
  std::vector<TComplexRec> grid = Grid(FineMagnitudes());
  // Densely around the switch of Trig, with x tiny so that sinh y is the
  // larger part of sin Z.
  for (Extended y = 5E-5L; y < 2E-4L; y *= 1.01L) grid.push_back({1E-30L, y});
  for (const TComplexRec& a : grid) {
    z.Set(a);
    const auto at = [&] { return Show(a); };
    t.two = true;

    mpfr_exp(t.a.v, z.re(), kRnd), mpfr_set(t.b.v, z.im(), kRnd);
    tally.Polar("Cexp", Cexp(a), t, at);
    mpc_exp(w.v, z.v, kCRnd);
    mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
    tally.Complex("CDexp", CDexp(a), t, at);
    mpc_log(w.v, z.v, kCRnd);
    mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
    tally.Complex("CDln", CDln(a), t, at);

    mpc_sin_cos(w.v, w2.v, z.v, kCRnd, kCRnd);
    mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
    mpfr_set(t2.a.v, w2.re(), kRnd), mpfr_set(t2.b.v, w2.im(), kRnd);
    tally.Complex("Csin", Csin(a), t, at);
    tally.Complex("Ccos", Ccos(a), t2, at);
    TComplexRec c, s;
    Trig(a, c, s);
    if (std::fabs(a.Im) < 1E-4L) {
      seriesTally.Complex("Trig S, |y| < 1E-4", s, t, at);
      seriesTally.Complex("Trig C, |y| < 1E-4", c, t2, at);
    } else {
      tally.Complex("Trig S", s, t, at);
      tally.Complex("Trig C", c, t2, at);
    }

    mpc_atanh(w.v, z.v, kCRnd);
    mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
    tally.Complex("CArctgh", CArctgh(a), t, at);
    mpc_atan(w.v, z.v, kCRnd);
    mpfr_set(t.a.v, w.re(), kRnd), mpfr_set(t.b.v, w.im(), kRnd);
    tally.Complex("CArctg", CArctg(a), t, at);
  }
}

// Csin and Ccos reduce their real part by multiples of pi/2 themselves up to
// 2^24: the hard cases are the arguments next to a multiple, where sin or
// cos is tiny and every digit of the remainder counts, and the ends of that
// range.
TEST(ComplexAccuracy, SineAndCosineNextToMultiplesOfHalfPi) {
  std::printf("Csin and Ccos next to multiples of pi/2:\n");
  Tally tally(kBound);
  std::vector<Extended> xs;
  Real halfPi, kx;
  SetPi(halfPi.v);
  mpfr_div_2ui(halfPi.v, halfPi.v, 1, kRnd);
  std::vector<long> ks = {1,   2,   3,       4,       5,        7,        100,
                          355, 710, 1000001, 5000000, 10680707, 10680708, 10680709};
  for (long k = 1; k < (1L << 24); k = k * 2 + 1) ks.push_back(k), ks.push_back(k + 1);
  Lcg lcg;
  for (int i = 0; i < 200; ++i) ks.push_back(1 + static_cast<long>(lcg.Next(10680707)));
  for (long k : ks) {
    mpfr_mul_si(kx.v, halfPi.v, k, kRnd);
    Extended x = mpfr_get_ld(kx.v, kRnd);
    for (int step = 0; step < 3; ++step) x = std::nextafter(x, 0.0L);
    for (int step = 0; step < 7; ++step, x = std::nextafter(x, INFINITY)) xs.push_back(x);
  }
  for (Extended x :
       {0.785L, 0.7851L, 0x1p24L, std::nextafter(0x1p24L, 0.0L), std::nextafter(0x1p24L, INFINITY)})
    xs.push_back(x);
  for (int i = 0; i < 5000; ++i)
    xs.push_back(std::exp(static_cast<Extended>(lcg.Next(1u << 30)) / (1u << 30) * 17.5L - 0.3L));

  Truth t;
  Cplx z, s, c;
  for (const Extended x : Signed(xs)) {
    for (const Extended y : {0.0L, 1E-10L, -0.5L, 3.0L}) {
      const TComplexRec a{x, y};
      const auto at = [&] { return Show(a); };
      z.Set(a);
      mpc_sin_cos(s.v, c.v, z.v, kCRnd, kCRnd);
      mpfr_set(t.a.v, s.re(), kRnd), mpfr_set(t.b.v, s.im(), kRnd);
      tally.Complex("Csin", Csin(a), t, at);
      mpfr_set(t.a.v, c.re(), kRnd), mpfr_set(t.b.v, c.im(), kRnd);
      tally.Complex("Ccos", Ccos(a), t, at);
    }
  }
}
